#pragma once

// What each operator may do, by the user name as exact text, and the check that every handler
// of such an action makes before it writes: a button's disabled state alone is no right (a
// key, a hot key or a window opened before a re-login still reaches the handler).

#include <string>

// Which buttons of the circulation window and the two editors a user may use.
struct OperatorRights {
    bool clearReturnedLoans = false;  // CirculationWindow 清除记录按钮
    bool commitLoans = false;         // CirculationWindow 确定借还
    bool editReaders = false;         // ReaderEditorWindow 添加按钮, 删除按钮
    bool editBooks = false;           // BookEditorWindow 添加按钮, 删除按钮
};

// By the user name as exact text: "游客" none, "超级管理员" and "管理员" all, any other user
// everything but clearing returned loans.
OperatorRights RightsOfUser(const std::string& userName);

enum class OperatorAction {
    CommitLoans,         // borrow, return, renew
    ClearReturnedLoans,  // a reader's returned loans
    EditReaders,         // add and delete readers
    EditBooks,           // add and delete copies
    AdministerUsers,     // user administration, clearing the database: "超级管理员" only
    BackUpDatabase,      // a backup archive of the whole database: every user but "游客"
};

// The refusal where no other message is given.
inline const std::string kNoRightMessage = "当前用户无权进行此操作！";

// Whether the current user (Globals().CurrentUserName) may take the action.
bool CurrentUserMay(OperatorAction action);

// CurrentUserMay; when not, the refusal is shown (a warning box titled "提示信息：") and the
// answer is false: the caller stops before it writes anything.
bool CheckCurrentUserMay(OperatorAction action, const std::string& refusal = kNoRightMessage);
