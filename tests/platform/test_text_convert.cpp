// Numbers in text, random numbers and date texts.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <set>

#include "platform/language/date_text.h"
#include "platform/program/random.h"
#include "platform/language/text_convert.h"

namespace {

// Checks the platform's text conversions against tables of expected results. Integers are parsed
// from decimal, $-hex and %-binary text, and floats are formatted to nine significant digits in
// any locale. Seeded random integers come from an inclusive range, and date and time texts are
// made under UTC.
TEST(TextToInt, ReadsDecimalHexAndBinaryUpToTheFirstOtherCharacter) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"75", 75},          {"  -12", -12},      {"+7", 7},          {"\t3", 3},
        {"60abc", 60},       {"12 34", 12},       {"3.9", 3},         {"", 0},
        {"abc", 0},          {"-", 0},            {"$1F", 31},        {"$ff", 255},
        {"-$10", -16},       {"$", 0},            {"$G1", 0},         {"%101", 5},
        {"%102", 2},         {"%", 0},            {"- 5", 0},         {"0075", 75},
        {"$FFFFFFFF", -1},   {"2147483647", INT_MAX}, {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-99999999999", INT_MIN},
    };
    // Each failing case prints its input. The table requires that reading stops at the first
    // character outside the base ("%102" gives 2, "60abc" gives 60) and that a space between sign
    // and digits gives 0. Decimal overflow must clamp to INT_MAX or INT_MIN, while eight hex
    // digits give -1.
    for (const auto& c : cases) EXPECT_EQ(platform::textToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(FloatToText, NineSignificantDigitsWithTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {120, "120.000000"}, {61, "61.0000000"}, {0.5, "0.500000000"}, {-2.25, "-2.25000000"},
        {0, "0.00000000"},   {1234567890, "1.23456789e+09"},           {1e-7, "1.00000000e-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::floatToText(c.value), c.text) << c.value;
}

TEST(FloatToText, IgnoresTheUserLocale) {
    // The test is skipped where the locale is not installed. The locale is set back to C before
    // the check, so a failed expectation still leaves later tests in the C locale.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!german) GTEST_SKIP() << "no German locale on this machine";
    std::string text = platform::floatToText(0.5);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(text, "0.500000000");
}

TEST(Random, DrawsFromTheInclusiveRangeAndRepeatsForOneSeed) {
    platform::seedRandom(1234);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 500; ++i) {
        int v = platform::randInt(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        seen.insert(v);
        first.push_back(v);
    }
    // With 500 draws from five values, each value is all but sure to appear; the set must hold all
    // five, so both bounds are inclusive.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));

    // Seeding again with the same value must replay the same 500 draws in order.
    platform::seedRandom(1234);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(platform::randInt(3, 7), first[i]);

    EXPECT_EQ(platform::randInt(5, 5), 5);
    for (int i = 0; i < 50; ++i) {
        int v = platform::randInt(2, -2);  // bounds in the other order
        EXPECT_TRUE(v >= -2 && v <= 2);
    }
}

TEST(DateText, FormatsDateAndTimeWithEnglishMonthNames) {
    const char* oldTz = std::getenv("TZ");
    std::string saved = oldTz ? oldTz : "";
    // TZ is saved and then forced to UTC, so the fixed second counts give the same texts on any
    // machine. tzset makes the C library read TZ again, and the old value, or its absence, is put
    // back afterwards.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(platform::dateText(1796926880), "10 Dec 2026");
    EXPECT_EQ(platform::timeText(1796926880), "18:21:20");
    EXPECT_EQ(platform::dateText(1770000000), "02 Feb 2026");
    EXPECT_EQ(platform::timeText(1770000000), "02:40:00");
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
