#pragma once

// The pop-up menus of the shared list 超级列表框 (a right click), one for each mode:
//   书刊菜单 "书刊列表导出", "书刊管理测试", "书刊管理" ▸ "新书入库", "书刊信息修改"
//   读者菜单 "读者列表导出", "读者管理测试", "读者管理" ▸ "读者信息注册", "读者信息修改"
//   借还菜单 "借还列表导出", "借还列表测试", "清除全部记录"
// Every entry is enabled but these: "书刊信息修改" needs a selected row and a list of at least
// 10 columns, "读者信息修改" and "借还列表测试" a selected row. The menu pops up at the mouse
// pointer and the chosen entry runs; the book menu first hides the loan-details pop-up. A list
// of no mode shows no menu.
void ShowListContextMenu();

// The entries "书刊管理测试", "读者管理测试" and "借还列表测试": a notice owned by the main window
// that closes by itself after 50 seconds.
void ShowBookTestNotice();
void ShowReaderTestNotice();
void ShowLoanTestNotice();
