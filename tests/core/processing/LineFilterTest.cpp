/*
 * Tests LineFilter, which returns true to keep a received line and false to drop it. Also tests
 * AcceptedValueTest, which keeps a value text only if it passes the accepted-value list and the
 * near-zero check. Each line test is switched on alone, starting from settings where no test is
 * active. That way every drop is shown to come from that one test.
 */
#include "processing/LineFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vekora::processing;

namespace {

// dropTareAnswer and dropSwitchOn are turned off so that only the test a case enables can drop a
// line.
FilterSettings noLineTests() {
    FilterSettings filter;
    filter.dropTareAnswer = 0;
    filter.dropSwitchOn = 0;
    return filter;
}

} // namespace

TEST(LineFilter, EachTestDropsItsBeginningsOnly) {
    struct Case {
        std::function<void(FilterSettings&)> enable;
        std::vector<const char*> dropped;
        std::vector<const char*> passed;
    };
    // Each case enables one test and lists lines it must drop and lines it must keep. The lists
    // show that the tests match only at the line start, with exact case and spacing, so "ST" drops
    // with up to two leading spaces but not three.
    const Case cases[] = {
        {[](FilterSettings& f) { f.dropDynamic = 1; }, {"D 1", "SD 1", "S D 1"}, {"S S 1", "D1"}},
        {[](FilterSettings& f) { f.dropTareAnswer = 1; },
         {"T S 100.00 g", "TA 1", "T+ 1", "TI L", "Z A", "ZB", "Z- 1"},
         {"S S 1", "TC", "TI X", "Z B"}},
        {[](FilterSettings& f) { f.dropSwitchOn = 1; },
         {"ST", " ST", "  ST x", "I4 x", " I4 A", "  I4 A"},
         {"   ST", " I4 B", "S T"}},
        {[](FilterSettings& f) { f.dropErrors = 1; }, {"EL", "ES x", "ET"}, {"E L", "EX"}},
        {[](FilterSettings& f) { f.dropEmptyLines = 1; }, {"", "    "}, {" x", "\t"}},
        {[](FilterSettings& f) {
             f.ignoreOn = 1;
             f.ignoreText = "AB;X Y";
             f.ignorePrefixCount = 2;
             f.ignorePrefixes[0] = "AB";
             f.ignorePrefixes[1] = "X Y";
         },
         {"AB 1", "ABC", "X Y"},
         {"ab", " AB", "X"}},
    };
    for (const Case& c : cases) {
        FilterSettings filter = noLineTests();
        for (const char* line : c.dropped) {
            // Before the test is switched on, every line of the drop list must still pass.
            EXPECT_TRUE(LineFilter(line, filter)) << "inactive test dropped " << line;
        }
        c.enable(filter);
        for (const char* line : c.dropped) {
            EXPECT_FALSE(LineFilter(line, filter)) << line;
        }
        for (const char* line : c.passed) {
            EXPECT_TRUE(LineFilter(line, filter)) << line;
        }
    }
}

TEST(LineFilter, IgnoreTestNeedsAPrefixCountAndLooksAtTheFirst255Characters) {
    FilterSettings filter = noLineTests();
    filter.ignoreOn = 1;
    filter.ignorePrefixes[0] = "AB";
    // With ignorePrefixCount left at 0, the prefix in slot 0 is not used, so "AB" passes.
    EXPECT_TRUE(LineFilter("AB", filter));
    filter.dropEmptyLines = 1;
    // Only the first 255 characters are looked at, so 255 spaces before the x count as an empty
    // line while 254 do not.
    EXPECT_FALSE(LineFilter(std::string(255, ' ') + "x", filter));
    EXPECT_TRUE(LineFilter(std::string(254, ' ') + "x", filter));
}

TEST(AcceptedValueTest, MatchesSingleValuesExactlyAndRangesInclusively) {
    FilterSettings filter;
    filter.acceptedValuesOn = 1;
    // With no slot switched on, nothing is accepted.
    EXPECT_FALSE(AcceptedValueTest("1", filter)); // an empty list drops everything
    // Slot 0 accepts 2 to 2.5 including both ends, and slot 3 only 36.7. "36.70" matches
    // numerically, while empty or non-numeric text is dropped.
    filter.acceptedSlots[0] = {1, 1, 2, 2.5};
    filter.acceptedSlots[3] = {1, 0, 36.7, 0};
    for (const char* passes : {"2", "2.5", "2.25", "36.7", "36.70"}) {
        EXPECT_TRUE(AcceptedValueTest(passes, filter)) << passes;
    }
    for (const char* drops : {"2.7", "1.99", "36.71", "", "abc"}) {
        EXPECT_FALSE(AcceptedValueTest(drops, filter)) << drops;
    }
}

TEST(AcceptedValueTest, NearZeroDropsUpToNineInTheLastDecimal) {
    FilterSettings filter;
    filter.discardNearZero = 1;
    // A value is dropped when it is at most 9 units of its last written decimal. "0.09" is 9
    // hundredths and drops, "0.10" is 10 and passes, and "0.0000000000091" passes as 91 units.
    for (const char* drops : {"0.09", "0.00", "-0.09", "9", "0", "", "g", "0.000000000009",
                              "0.00000000001", "  0.05 g", "0.0000000000000000001"}) {
        EXPECT_FALSE(AcceptedValueTest(drops, filter)) << drops;
    }
    for (const char* passes : {"0.10", "10", "-1.0", "0.000000000010", "0.0000000000091", "1.5-3",
                               "0.0000000000091000"}) {
        EXPECT_TRUE(AcceptedValueTest(passes, filter)) << passes;
    }
}
