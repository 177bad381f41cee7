#include "app/StringTable.h"
#include "app/TextEncoding.h"

#include <gtest/gtest.h>

using namespace vekora::app;

TEST(StringTable, LanguageIdsMapRemainderToTheLanguageBlock) {
    EXPECT_EQ(LanguageStringId(1397, kGerman), 2397);
    EXPECT_EQ(LanguageStringId(2397, kEnglish), 1397);
    EXPECT_EQ(LanguageStringId(1397, 7), 1397);
    EXPECT_EQ(LanguageStringId(1397, 0), 1397);
}

TEST(StringTable, LoadsTwinInLanguageAndFallsBackToOwnId) {
    EXPECT_EQ(LoadLanguageString(1348, kGerman), "Montag");
    EXPECT_EQ(LoadLanguageString(1348, 7), "Monday");
    EXPECT_EQ(LoadLanguageString(61564, kFrench), "Unable to write to INI file.");
    EXPECT_EQ(LoadLanguageString(1365, kGerman), "M\xE4rz"); // code page 1252
}

TEST(StringTable, TranslateTextFindsEnglishTextInRange) {
    EXPECT_EQ(TranslateText("Monday", 1347, 1353, kItalian), "luned\xEC");
    EXPECT_EQ(TranslateText("Monday", 1355, 1361, kItalian), "Monday");
    EXPECT_EQ(TranslateText("monday", 1347, 1353, kGerman), "monday");
}

TEST(TextEncoding, RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82"), "??"); // truncated sequence
}
