#pragma once

#include "config/PasswordProtection.h"

#include <string>

namespace vekora::config {

// What the OK button of the password dialog does with the three fields.
enum class PasswordDialogOutcome {
    Accept,                  // close with OK; the new text becomes the password
    ConfirmRemoval,          // ask "Disable password protection?"; OK closes with OK
    VerifyMismatch,          // string 1415, focus the verify field
    BlankPassword,           // string 1413, focus the new-password field
    CurrentPasswordRequired, // string 1417
    WrongOldPassword,        // string 1419, focus the old-password field
};

struct PasswordDialogFields {
    std::string oldPassword;
    std::string newPassword;
    std::string verifyPassword;
    bool oldPasswordEnabled = false; // disabled when no password existed
};

PasswordDialogOutcome EvaluatePasswordDialog(const CPasswordProtection& protection,
                                             const PasswordDialogFields& fields);

// Whether "New password:" and "Verify password:" are enabled: always without a
// password; with one, exactly while the old-password text is the current or the
// master password.
bool NewPasswordFieldsEnabled(const CPasswordProtection& protection,
                              const std::string& oldPassword);

// The message text id that goes with an outcome (0 for Accept).
int MessageIdFor(PasswordDialogOutcome outcome);

} // namespace vekora::config
