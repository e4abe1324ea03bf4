#pragma once

#include <windows.h>

#include <string>

#include "platform/picture/ProgramPictures.h"
#include "support/FrameFixture.h"
#include "support/GuiDriver.h"

// The login window loaded on the test's own program folder (its creation loads the main window
// hidden), with the steps an operator takes on the account pages: entering them, filling the
// form, submitting it and waiting for the submission's worker. Every window is unloaded after
// the test without the program's end.
class AccountsFixture : public FrameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void OpenLoginWindow();
    HWND Control(const std::string& name) const;
    // A picture box of the login window: its picture bytes.
    std::string PictureOf(const std::string& name) const;
    // The box's text written as typing writes it (its text-changed handlers run), without a
    // focus move.
    void Fill(const std::string& box, const std::string& text);
    // From the login page through the agreement page to the registration form.
    void EnterRegistrationForm();
    // From the form back to the login page by the close button (which resets the form).
    void ReturnToLoginPage();
    // The whole registration form, the captcha left as it stands.
    void FillRegistration(const std::string& name, const std::string& password);
    // Clicks the submit button and waits until the submission's worker has finished.
    void Submit();
    void WaitForSubmission();
    // Logs in through the login page; true when the main window took over.
    bool LogIn(const std::string& account, const std::string& password);
    // The re-login's login page, with the main window hidden behind it.
    void ExpectReloginPage();

    // A user row written directly into the database.
    void AddUser(const std::string& name, const std::string& password, const std::string& question,
                 const std::string& answer, const std::string& picture = {});
    std::string UserColumn(const std::string& name, const std::string& column);
    int UsersNamed(const std::string& name);
    bool PasswordIs(const std::string& name, const std::string& password);

    const std::string tick = platform::ProgramPicture("TickMark");
    const std::string error = platform::ProgramPicture("ErrorMark");
    const std::string defaultPortrait = platform::ProgramPicture("DefaultPortrait");
};
