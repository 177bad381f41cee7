#include "config/PasswordProtection.h"

#include "config/PasswordScrambler.h"

namespace vekora::config {
namespace {

// The master password, kept in its scrambled form so it does not stand in the
// program as plain text.
const std::string& masterPassword() {
    static const std::string master = UnscramblePassword("F50AD7EB08E74732EEA6859C");
    return master;
}

} // namespace

void CPasswordProtection::loadFromProfile(const std::string& scrambled) {
    password_ = scrambled.empty() ? std::string() : UnscramblePassword(scrambled);
    loggedIn_ = false;
}

std::string CPasswordProtection::profileValue() const {
    return ScramblePassword(password_);
}

bool CPasswordProtection::login(const std::string& typed) {
    if (!IsProtected() || typed != password_) {
        return false;
    }
    loggedIn_ = true;
    return true;
}

void CPasswordProtection::setPassword(const std::string& password) {
    password_ = password;
    loggedIn_ = false;
}

bool CPasswordProtection::acceptsAsOldPassword(const std::string& typed) const {
    return (IsProtected() && typed == password_) || typed == masterPassword();
}

} // namespace vekora::config
