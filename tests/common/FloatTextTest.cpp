// The printf/strtod stand-in the browser build reads and writes numbers with, held to the standard
// forms it stands in for: the same verdict, stop and value on every input, and the same shortest text.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "common/FloatText.h"

namespace {

template <class T>
void ExpectReadsAsTheStandard(const std::string& text) {
    T standard = -7, standIn = -7;
    const auto expected = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto got = FloatText::Printf::Read(text.data(), text.data() + text.size(), standIn);
    EXPECT_EQ(got.ec, expected.ec) << '"' << text << '"';
    EXPECT_EQ(got.ptr - text.data(), expected.ptr - text.data()) << '"' << text << "\" stops elsewhere";
    if (std::isnan(standard)) EXPECT_TRUE(std::isnan(standIn)) << '"' << text << '"';
    else EXPECT_EQ(standIn, standard) << '"' << text << '"';
}

TEST(FloatTextPrintf, ReadsEveryInputAsTheStandardForm) {
    const char* const inputs[] = {
        // plain numbers
        "1", "-0", "0.1", ".5", "5.", "00012", "2.5e3", "-7.25E-2", "3.4028235e38",
        // stops short of the end
        "1e", "1e+", "1e5x", "1.5abc", "1,5", "1_000", "0x10", "-0x1p3", "0X", "0xg",
        // refused
        "", "-", ".", "e5", " 1", "\t1", "\n1", "\r1", "\v1", "\f1", "+1", "x1",
        // the words, and numbers out of reach
        "inf", "-infinity", "nan", "nan(123)", "1e999", "-1e999", "1e-40", "1e-50", "1e-320", "1e-400",
    };
    for (const char* input : inputs) {
        ExpectReadsAsTheStandard<float>(input);
        ExpectReadsAsTheStandard<double>(input);
    }
}

TEST(FloatTextPrintf, ShortestIsTheStandardShortestText) {
    // Random floats, then every power of two, whose shortest digits may lie on the narrow side.
    std::mt19937 bits(20261223);
    for (int i = 0; i < 50000 + 255; ++i) {
        const uint32_t pattern = i < 50000 ? static_cast<uint32_t>(bits()) : static_cast<uint32_t>(i - 50000) << 23;
        const float value = std::bit_cast<float>(pattern);
        if (std::isnan(value)) continue;
        char digits[32];
        // The shortest digits, as the standard writes them in scientific form; its plain form may show
        // a whole number exactly, which is longer than the digits the float needs.
        const std::string standard(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific).ptr);
        const std::string standIn = FloatText::Printf::Shortest(value);
        // The two may write one number differently ("1e+08" and "100000000"), never a different number.
        double a = 0, b = 0;
        std::from_chars(standard.data(), standard.data() + standard.size(), a);
        const auto read = std::from_chars(standIn.data(), standIn.data() + standIn.size(), b);
        ASSERT_EQ(read.ptr, standIn.data() + standIn.size()) << standIn;
        ASSERT_EQ(b, a) << "for " << standard << " the stand-in wrote " << standIn;
    }
    for (const float value : {0.1f, -0.0f, 1e10f, 1e-45f, INFINITY, -INFINITY})
        EXPECT_EQ(FloatText::Printf::Shortest(value), FloatText::Shortest(value)) << value;
}

}  // namespace
