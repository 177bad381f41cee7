/*
 * Decides the outcome of the password dialog from its fields and maps each outcome to the id of
 * the message to show.
 */
#include "config/PasswordDialogRules.h"

#include "app/StringIds.h"

namespace vekora::config {

PasswordDialogOutcome EvaluatePasswordDialog(const CPasswordProtection& protection,
                                             const PasswordDialogFields& fields) {
    // A new password takes precedence: once one is entered, only the verify field is compared and
    // the old-password fields are not looked at.
    if (!fields.newPassword.empty()) {
        return fields.newPassword == fields.verifyPassword ? PasswordDialogOutcome::Accept
                                                           : PasswordDialogOutcome::VerifyMismatch;
    }
    // Without a new password the checks go in order: a disabled old-password field means the
    // password is blank, an empty old password must be entered, and an accepted one leads to
    // confirming removal.
    if (!fields.oldPasswordEnabled) {
        return PasswordDialogOutcome::BlankPassword;
    }
    if (fields.oldPassword.empty()) {
        return PasswordDialogOutcome::CurrentPasswordRequired;
    }
    if (protection.acceptsAsOldPassword(fields.oldPassword)) {
        return PasswordDialogOutcome::ConfirmRemoval;
    }
    return PasswordDialogOutcome::WrongOldPassword;
}

bool NewPasswordFieldsEnabled(const CPasswordProtection& protection,
                              const std::string& oldPassword) {
    // Without protection the new fields are always enabled; with protection the old password must
    // be accepted first.
    return !protection.IsProtected() || protection.acceptsAsOldPassword(oldPassword);
}

int MessageIdFor(PasswordDialogOutcome outcome) {
    switch (outcome) {
    case PasswordDialogOutcome::ConfirmRemoval:
        return app::ids::kDisablePasswordProtection;
    case PasswordDialogOutcome::VerifyMismatch:
        return app::ids::kPasswordsDiffer;
    case PasswordDialogOutcome::BlankPassword:
        return app::ids::kPasswordBlank;
    case PasswordDialogOutcome::CurrentPasswordRequired:
        return app::ids::kCurrentPasswordRequired;
    case PasswordDialogOutcome::WrongOldPassword:
        return app::ids::kInvalidPassword;
    // Accept has no message, so 0 is returned.
    case PasswordDialogOutcome::Accept:
        break;
    }
    return 0;
}

} // namespace vekora::config
