#pragma once

#include "appearance/MemoryDllLoader.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The program's global state: everything that lives for the whole run and that handlers of
// several windows share. One instance, built by CreateGlobalState before any window loads
// and freed by ReleaseGlobalState when the program ends.
struct GlobalState {
    std::string SettingsPath;  // program folder + "\User.ini"
    std::string DatabasePath;  // program folder + "\Library.mdb"
    std::string CurrentUserName;
    std::string CaptchaText;
    // Wrong security answers (resets and password changes) by user name (letters in upper case)
    // during this run.
    std::map<std::string, int> WrongAnswers;
    int LoginEffectNumber = 0;  // 1 to 7
    int LoanDays = 0;           // of the reader looked up last
    int RenewalLimit = 0;
    int CurrentAlpha = 255;  // alpha that newly opened windows take
    // The skin engine mapped from the program's own data; destroyed without unmapping it.
    std::unique_ptr<MemoryDllLoader> SkinEngine = std::make_unique<MemoryDllLoader>();

    // Handles of open record sets shared by the handlers (0: none).
    int CurrentRecordSet = 0;
    int SecondRecordSet = 0;
    int ThirdRecordSet = 0;
    int FourthRecordSet = 0;
    int FifthRecordSet = 0;
    int CaptchaRecordSet = 0;
    int UserListRecordSet = 0;

    // Worker threads of the main window's set-up (opaque thread handles).
    void* FillThreadHandle = nullptr;
    void* LayoutThreadHandle = nullptr;

    // Windows on which hot keys are registered, with their saved window procedures.
    void* MainHotKeyWindow = nullptr;
    void* MainSavedWindowProc = nullptr;
    void* CirculationHotKeyWindow = nullptr;
    void* CirculationSavedWindowProc = nullptr;

    // Excel export counters; the letters start with one empty element.
    std::vector<std::string> ExportColumnLetters{std::string()};
    int ExportRowCount = 0;
    int ExportColumnCount = 0;
    int ExportColumnIndex = 0;
    int ExportRowIndex = 0;

    int SortAscending = 0;     // direction of the last column sort
    std::string RowIconMap;    // icon of each row of the shared list
};

// The one global state; valid between CreateGlobalState and ReleaseGlobalState.
GlobalState& Globals();
void CreateGlobalState();
void ReleaseGlobalState();
