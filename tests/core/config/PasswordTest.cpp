/*
 * Tests password storage and access. ScramblePassword writes two upper-case hex digits per byte,
 * with a key that depends on the characters before it, and UnscramblePassword reverses this while
 * skipping non-hex characters and accepting lower case. CPasswordProtection is unlocked while no
 * password is set, locks as soon as one is set or loaded from the profile, and unlocks only on an
 * exact, case-sensitive login. A fixed master value is accepted only as the old password in the
 * password dialog, whose outcomes EvaluatePasswordDialog decides. The file also checks help
 * context mapping and help file names.
 */
#include "app/HelpMapping.h"
#include "app/IniDocument.h"
#include "app/Preferences.h"
#include "config/PasswordDialogRules.h"
#include "config/PasswordProtection.h"
#include "config/PasswordScrambler.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

using namespace vekora::config;

TEST(PasswordScrambler, StoresTwoUpperCaseHexDigitsPerCharacterAndRoundTrips) {
    for (const std::string& plain : std::vector<std::string>{
             "a", "secret", "Geheim\xE4\xDF!", std::string(20, 'x'), std::string("\x01\xFF", 2)}) {
        const std::string stored = ScramblePassword(plain);
        EXPECT_TRUE(std::regex_match(stored, std::regex("([0-9A-F]{2})*"))) << stored;
        EXPECT_EQ(stored.size(), plain.size() * 2);
        EXPECT_EQ(UnscramblePassword(stored), plain);
    }
    EXPECT_EQ(ScramblePassword(""), "");
}

TEST(PasswordScrambler, KeyChangesWithTheTextSoRepeatsDoNotShow) {
    const std::string stored = ScramblePassword("aaaa");
    // The same character yields different hex pairs at different positions.
    EXPECT_NE(stored.substr(0, 2), stored.substr(2, 2));
    // A different first character changes everything after it.
    EXPECT_NE(ScramblePassword("ab").substr(2), ScramblePassword("bb").substr(2));
}

TEST(PasswordScrambler, UnscramblingSkipsNonHexCharacters) {
    const std::string stored = ScramblePassword("Pw1");
    // The noise splits the third pair across "zz", and the trailing "7" is a lone digit, so the
    // pairing must count only hex digits and drop an incomplete last pair.
    const std::string noisy =
        " " + stored.substr(0, 2) + "-\r\n" + stored.substr(2, 3) + "zz" + stored.substr(5) + "7";
    EXPECT_EQ(UnscramblePassword(noisy), "Pw1");
    std::string lower = stored;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(UnscramblePassword(lower), "Pw1");
}

TEST(PasswordProtection, StatesFollowPasswordLoginAndLogout) {
    CPasswordProtection protection;
    EXPECT_FALSE(protection.IsProtected());
    EXPECT_TRUE(protection.IsAccessGranted());
    // An empty login fails even while nothing is protected.
    EXPECT_FALSE(protection.login(""));

    protection.setPassword("Secret");
    EXPECT_TRUE(protection.IsProtected());
    EXPECT_FALSE(protection.IsAccessGranted()); // setting a password locks at once
    EXPECT_FALSE(protection.login("secret"));   // case-sensitive
    EXPECT_TRUE(protection.login("Secret"));
    EXPECT_TRUE(protection.IsAccessGranted());
    protection.logout();
    EXPECT_FALSE(protection.IsAccessGranted());

    CPasswordProtection restarted;
    // profileValue is the stored form, and loading it restores the plain password.
    restarted.loadFromProfile(protection.profileValue());
    EXPECT_EQ(restarted.password(), "Secret");
    EXPECT_FALSE(restarted.IsAccessGranted()); // every start begins locked
    // An empty profile value removes protection, so access is granted again.
    restarted.loadFromProfile("");
    EXPECT_TRUE(restarted.IsAccessGranted());
    EXPECT_EQ(restarted.profileValue(), "");
}

TEST(PasswordProtection, MasterPasswordOpensThePasswordDialogButNotTheLogin) {
    CPasswordProtection protection;
    protection.setPassword("Secret");
    // The master value comes from unscrambling a stored constant, and the test checks only its
    // pattern.
    const std::string master = UnscramblePassword("F5DA5B2E0F39DA4783DA84F9");
    ASSERT_TRUE(std::regex_match(master, std::regex("[A-Z]{2}-[A-Z]{4}-[A-Z]{2}[0-9]{2}")));
    EXPECT_TRUE(protection.acceptsAsOldPassword(master));
    EXPECT_TRUE(protection.acceptsAsOldPassword("Secret"));
    EXPECT_FALSE(protection.acceptsAsOldPassword("secret"));
    // The master value opens the dialog but never logs in.
    EXPECT_FALSE(protection.login(master));
}

TEST(PasswordDialogRules, OkButtonOutcomes) {
    CPasswordProtection none;
    CPasswordProtection locked;
    locked.setPassword("pw");
    const std::string master = UnscramblePassword("F5DA5B2E0F39DA4783DA84F9");
    const std::string longest(kMaxPasswordLength, 'p');
    struct Case {
        const CPasswordProtection* protection;
        PasswordDialogFields fields;
        PasswordDialogOutcome expected;
    };
    // Each row gives the old, new and repeated new password, plus a flag that is true exactly in
    // the rows using the locked protection. Comparisons are case-sensitive, the master value
    // counts as a correct old password, and a password of exactly kMaxPasswordLength is still
    // accepted.
    const Case cases[] = {
        {&none, {"", "new", "new", false}, PasswordDialogOutcome::Accept},
        {&none, {"", "new", "New", false}, PasswordDialogOutcome::VerifyMismatch},
        {&none, {"", "", "", false}, PasswordDialogOutcome::BlankPassword},
        {&locked, {"", "", "", true}, PasswordDialogOutcome::CurrentPasswordRequired},
        {&locked, {"pw", "", "", true}, PasswordDialogOutcome::ConfirmRemoval},
        {&locked, {"wrong", "", "", true}, PasswordDialogOutcome::WrongOldPassword},
        {&locked, {"pw", "next", "next", true}, PasswordDialogOutcome::Accept},
        {&locked, {master, "", "", true}, PasswordDialogOutcome::ConfirmRemoval},
        {&locked, {"PW", "", "", true}, PasswordDialogOutcome::WrongOldPassword},
        {&none, {"", longest, longest, false}, PasswordDialogOutcome::Accept},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvaluatePasswordDialog(*c.protection, c.fields), c.expected)
            << c.fields.oldPassword << "/" << c.fields.newPassword;
    }
    // Dialog outcomes map to fixed message ids in the string table.
    EXPECT_EQ(MessageIdFor(PasswordDialogOutcome::ConfirmRemoval), 1414);
    EXPECT_EQ(MessageIdFor(PasswordDialogOutcome::WrongOldPassword), 1419);
    // The new-password fields are open when nothing is protected, or once the typed old password
    // matches in full, so a mere prefix such as "p" does not unlock them.
    EXPECT_TRUE(NewPasswordFieldsEnabled(none, ""));
    EXPECT_FALSE(NewPasswordFieldsEnabled(locked, "p"));
    EXPECT_TRUE(NewPasswordFieldsEnabled(locked, "pw"));
}

TEST(HelpMapping, ContextIdsMapToTheirTopics) {
    using vekora::app::MapHelpContextId;
    // Most ids map to themselves, 123142 and 123143 swap, some ids fold into another topic, and
    // ids without a topic of their own, 0 included, fall back to 10001.
    const std::pair<int, int> cases[] = {
        {10002, 10002},   {10830, 10830},  {98816, 98816}, {123142, 123143}, {123143, 123142},
        {66644, 98369},   {98379, 98816},  {98380, 10829}, {98383, 10821},   {98387, 10821},
        {98388, 10830},   {10820, 10001},  {10825, 10001}, {387074, 10001},  {0, 10001},
        {126726, 126726}, {123174, 10001},
    };
    for (const auto& [id, topic] : cases) {
        EXPECT_EQ(MapHelpContextId(id), topic) << id;
    }
    EXPECT_EQ(vekora::app::HelpFileName(2), "Vek32-D.chm");
    EXPECT_EQ(vekora::app::HelpFileName(5), "Vek32-I.chm");
    EXPECT_EQ(vekora::app::HelpFileName(7), "Vek32-E.chm");
}

TEST(PasswordProtection, ALongestPasswordSurvivesTheProfileAndUnlocks) {
    const std::string longest = "Aa1!Bb2?Cc3$Dd4%Ee5&";
    // The password is exactly the maximum length, so this checks the boundary.
    ASSERT_EQ(longest.size(), kMaxPasswordLength);
    CPasswordProtection set;
    set.setPassword(longest);
    CPasswordProtection restarted;
    restarted.loadFromProfile(set.profileValue());
    EXPECT_FALSE(restarted.IsAccessGranted());
    // This attempt differs only in the case of the first letter.
    EXPECT_FALSE(restarted.login("aa1!Bb2?Cc3$Dd4%Ee5&"));
    EXPECT_TRUE(restarted.login(longest));
    EXPECT_TRUE(restarted.IsAccessGranted());
}

TEST(PasswordProtection, AProfileWithoutPasswordStartsUnlockedWithLoginUnavailable) {
    using vekora::app::IniDocument;
    CPasswordProtection protection;
    // A profile with no Password key gives an empty password, so protection stays off.
    protection.loadFromProfile(
        vekora::app::LoadPreferences(IniDocument::parse("[General]\nLanguage=2\n")).password);
    EXPECT_FALSE(protection.IsProtected()); // "Login..." is enabled only while protected
    EXPECT_TRUE(protection.IsAccessGranted());

    CPasswordProtection stored;
    stored.setPassword("pw");
    IniDocument profile;
    // The scrambled profileValue is stored under General/Password, where LoadPreferences reads it.
    profile.setValue("General", "Password", stored.profileValue());
    protection.loadFromProfile(vekora::app::LoadPreferences(profile).password);
    EXPECT_TRUE(protection.IsProtected());
    EXPECT_FALSE(protection.IsAccessGranted());
}
