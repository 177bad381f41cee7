#pragma once

#include <string>

namespace vekora::config {

// The password lock of the configuration. While a password is set and nobody has
// logged in, the configuration may not be changed or saved. The state is never
// stored: every start with a password begins locked. Owned by the main window and
// used on the GUI thread only.
class CPasswordProtection {
public:
    bool IsProtected() const { return !password_.empty(); }
    bool IsAccessGranted() const { return !IsProtected() || loggedIn_; }
    bool isLoggedIn() const { return loggedIn_; }
    const std::string& password() const { return password_; }

    // Start-up: the scrambled profile value; a non-empty one locks.
    void loadFromProfile(const std::string& scrambled);
    // The profile value for the current password (empty when there is none).
    std::string profileValue() const;

    // Login compares exactly (case-sensitive); only the real password unlocks.
    bool login(const std::string& typed);
    void logout() { loggedIn_ = false; }

    // After the password dialog closed with OK: the new password (possibly empty)
    // takes effect and the logged-in flag is cleared.
    void setPassword(const std::string& password);

    // Whether a text may stand for the old password in the password dialog: the
    // current password or the built-in master password.
    bool acceptsAsOldPassword(const std::string& typed) const;

private:
    std::string password_;
    bool loggedIn_ = false;
};

// Longest password the dialogs accept.
inline constexpr std::size_t kMaxPasswordLength = 20;

} // namespace vekora::config
