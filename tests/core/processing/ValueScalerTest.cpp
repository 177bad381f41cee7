/*
 * Covers scaling, rounding and formatting of the value part and the unit part. `ValueScaler`
 * parses the value, applies the factor and addend, optionally rounds to a table step with a fixed
 * number of decimals, then pads to a width. `RoundToStep` and `ModifyUnit` are tested alone for
 * the rounding rule and for unit replacement and fitting.
 */
#include "processing/ValueScaler.h"

#include <gtest/gtest.h>

using namespace vekora::processing;

namespace {

struct ValueCase {
    const char* value;
    ValueFormat format;
    const char* expected;
};

// Switches on modification, with indices into the decimals table and the rounding table.
ValueFormat modified(int decimals, int rounding) {
    ValueFormat format;
    format.modify = 1;
    format.decimalsIndex = decimals;
    format.roundingIndex = rounding;
    return format;
}

// Works on a copy of `format`. A captureless lambda converts to the function pointer taken here.
ValueFormat with(ValueFormat format, void (*change)(ValueFormat&)) {
    change(format);
    return format;
}

// Rounding-table indices; the names give the step sizes 1, 0.5, 0.1 and 0.05.
constexpr int kStep1 = 0;
constexpr int kStep05 = 1;
constexpr int kStep01 = 2;
constexpr int kStep005 = 3;

} // namespace

TEST(ValueScaler, ScalesRoundsAndFormatsTheValue) {
    // Without modification the result prints as a short decimal, so 1.005 × 3 gives "3.015". An
    // empty value stays empty, while text that is not a number counts as 0 ("abc" plus 1 gives
    // "1"). Under modification an exact half rounds down (12.25 to a 0.5 step gives 12.0),
    // negatives mirror positives (-2.6 gives -2.5), and a width pads but never cuts.
    const ValueCase cases[] = {
        {"12.345", with({}, [](ValueFormat& f) { f.decimalComma = 1; }), "12,345"},
        {"12.345", {}, "12.345"},
        {"", with({}, [](ValueFormat& f) { f.factor = 2; }), ""},
        {"12.5", with({}, [](ValueFormat& f) { f.factor = 2; }), "25"},
        {"1.005", with({}, [](ValueFormat& f) { f.factor = 3; }), "3.015"},
        {"1",
         with({},
              [](ValueFormat& f) {
                  f.addend = 10;
                  f.factor = 2;
              }),
         "22"},
        {"10",
         with({},
              [](ValueFormat& f) {
                  f.factor = 4;
                  f.divideByFactor = 1;
              }),
         "2.5"},
        {"1.123456789", with({}, [](ValueFormat& f) { f.addend = 1; }), "2.12345679"},
        {"abc", with({}, [](ValueFormat& f) { f.addend = 1; }), "1"},
        {"12.345", modified(2, kStep1), "12.00"},
        {"12.3", modified(2, kStep05), "12.50"},
        {"12.25", modified(1, kStep05), "12.0"},
        {"12.75", modified(1, kStep05), "12.5"},
        {"12.8", modified(1, kStep05), "13.0"},
        {"12.5", modified(0, kStep1), "12"},
        {"12.51", modified(0, kStep1), "13"},
        {"1.234", modified(2, kStep005), "1.25"},
        {"1.26", modified(1, kStep01), "1.3"},
        {"-2.6", modified(1, kStep05), "-2.5"},
        {"-12.51", modified(0, kStep1), "-13"},
        {"7",
         with(modified(1, kStep1),
              [](ValueFormat& f) {
                  f.characterCount = 6;
                  f.alignRight = 1;
              }),
         "   7.0"},
        {"7", with(modified(1, kStep1), [](ValueFormat& f) { f.characterCount = 6; }), "7.0   "},
        {"123456.5", with(modified(1, kStep1), [](ValueFormat& f) { f.characterCount = 3; }),
         "123456.0"},
        {"123456.5", modified(1, kStep1), "123456.0"}, // 0 characters: neither filled nor cut
        {"1.5", with(modified(1, kStep1), [](ValueFormat& f) { f.alignRight = 1; }), "1.0"},
        {"2.25",
         with(modified(2, kStep1),
              [](ValueFormat& f) {
                  f.roundingIndex = kStep01;
                  f.decimalComma = 1;
              }),
         "2,25"},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(ValueScaler(c.value, c.format), c.expected) << c.value;
    }
}

TEST(ValueScaler, PrintsHugeAndNonFiniteResultsInFull) {
    ValueFormat format;
    format.factor = 10;
    // 1e300 × 10 prints in full fixed notation: the 302 characters are a 1 followed by 301 zeros.
    const std::string huge = ValueScaler("1e300", format);
    EXPECT_EQ(huge.size(), 302u);
    EXPECT_EQ(huge.substr(0, 17), "10000000000000000");
    format.factor = 0;
    format.divideByFactor = 1;
    // Dividing by a zero factor gives "inf", and decimals set under modification do not change
    // that text.
    EXPECT_EQ(ValueScaler("5", format), "inf");
    format.modify = 1;
    format.decimalsIndex = 7;
    EXPECT_EQ(ValueScaler("5", format), "inf");
}

// Rounds to the nearest multiple of the step, with exact halves going down. Negative values are
// rounded as their magnitude and then get the sign back.
TEST(RoundToStep, RoundsToStepsOfTheTableAndMirrorsNegativeValues) {
    EXPECT_DOUBLE_EQ(RoundToStep(12.3, 0.5), 12.5);
    EXPECT_DOUBLE_EQ(RoundToStep(12.2, 0.5), 12.0);
    EXPECT_DOUBLE_EQ(RoundToStep(12.5, 1), 12.0); // an exact half goes down
    EXPECT_DOUBLE_EQ(RoundToStep(0.0123, 0.005), 0.01);
    EXPECT_DOUBLE_EQ(RoundToStep(0.0128, 0.005), 0.015);
    // A power-of-ten step does not round the value at all, even below the step.
    EXPECT_DOUBLE_EQ(RoundToStep(1.23456, 0.001), 1.23456); // powers of ten leave it
    EXPECT_DOUBLE_EQ(RoundToStep(-2.6, 0.5), -2.5);
    EXPECT_DOUBLE_EQ(RoundToStep(-2.8, 0.5), -3.0);
    EXPECT_DOUBLE_EQ(RoundToStep(-12.51, 1), -13.0);
    // Scaled to whole steps the value leaves the double range: it stays as it is.
    EXPECT_DOUBLE_EQ(RoundToStep(1e303, 0.0000005), 1e303);
    EXPECT_DOUBLE_EQ(RoundToStep(-1.5e307, 0.05), -1.5e307);
}

TEST(ModifyUnit, ReplacesAndFitsTheUnit) {
    struct Case {
        const char* unit;
        UnitFormat format;
        const char* expected;
    };
    // A format whose first field is 1 replaces the unit with the user text. A width only applies
    // when the second field is 1. The fourth field pads on the left, and a cut keeps the end
    // ("m3") instead of the start ("kg").
    const Case cases[] = {
        {"g", {0, 1, "", 0, 3}, "g  "},
        {"g", {0, 1, "", 1, 3}, "  g"},
        {"kg/m3", {0, 1, "", 0, 2}, "kg"},
        {"kg/m3", {0, 1, "", 1, 2}, "m3"},
        {"kg/m3", {0, 0, "", 1, 2}, "kg/m3"}, // width needs "Modify"
        {"kg", {0, 1, "", 1, 0}, "kg"},       // 0 characters: neither filled nor cut
        {"g", {1, 0, "ct", 0, 0}, "ct"},
        {"g", {1, 1, "ct", 1, 4}, "  ct"},
        {"g", {0, 1, "", 0, 99}, "g               "}, // a width beyond 16 counts as 16
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModifyUnit(c.unit, c.format), c.expected) << c.unit;
    }
}
