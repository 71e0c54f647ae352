// Number texts that keep every digit.
#include "platform/rtl/ExactDigits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <random>

TEST(ExactDigitsTest, TheShortestTextReadsBackAsTheSameDouble)
{
    EXPECT_EQ(ShortestFloatText(0.1), "0.1");
    // The sum is a different double from 0.3, and only 17 digits tell the two apart.
    EXPECT_EQ(ShortestFloatText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(ShortestFloatText(-2.5), "-2.5");
    EXPECT_EQ(ShortestFloatText(1e300), "1e+300");
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 10000; ++i) {
        // Random bit patterns spread over signs and exponents, which random decimal values would
        // not.
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // NaN is unequal even to itself, so the comparison below could not hold for it.
        if (!std::isfinite(value)) continue;
        const std::string text = ShortestFloatText(value);
        double read = 0;
        std::from_chars(text.data(), text.data() + text.size(), read);
        ASSERT_EQ(read, value) << text;
    }
}

TEST(ExactDigitsTest, AWholeNumberIsBeyondADoubleOnlyWhenItsDigitsChange)
{
    const std::string pastTheRange(400, '9');
    // Above 2^53 a double skips some whole numbers: 2^53 + 1 would turn into 2^53. 10^20 still
    // fits exactly, while 400 nines exceed the range. Texts with a point, an exponent or a comma
    // are answered false.
    const struct {
        const char* text;
        bool beyond;
    } cases[] = {
        {"9007199254740992", false},  // 2^53
        {"9007199254740993", true},   // 2^53 + 1
        {"-9007199254740993", true},
        {" 9223372036854775807 ", true},  // 2^63 - 1
        {"9223372036854775808", false},   // 2^63 itself
        {"123456789012345", false},
        {"0000000000000000000001", false},  // leading zeros are no digits of the number
        {"100000000000000000000", false},
        {"12345678901234567890123", true},
        {"1.5", false},
        {"1e20", false},
        {"12,345", false},
        {"", false},
        {"-", false},
        {pastTheRange.c_str(), true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsIntegerBeyondDouble(c.text), c.beyond) << c.text;
}
