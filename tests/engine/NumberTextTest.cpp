#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <gtest/gtest.h>

#include <cmath>

struct TFloatCase {
    const char* Text;
    char Separator;
    bool Valid;
    double Value;
};

class TextToFloatTest : public ::testing::TestWithParam<TFloatCase> {};

TEST_P(TextToFloatTest, AcceptsOnlyPlainDecimals) {
    const TFloatCase& c = GetParam();
    double value = -999;
    EXPECT_EQ(TryTextToFloat(c.Text, c.Separator, value), c.Valid) << "'" << c.Text << "'";
    if (c.Valid) {
        EXPECT_EQ(value, c.Value) << c.Text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextToFloatTest,
    ::testing::Values(TFloatCase{"46.9", '.', true, 46.9}, TFloatCase{"  -3.5 ", '.', true, -3.5},
                      TFloatCase{"+4.", '.', true, 4}, TFloatCase{".5", '.', true, 0.5},
                      TFloatCase{"1e3", '.', true, 1000}, TFloatCase{"1.5E-2", '.', true, 0.015},
                      TFloatCase{"2,5", ',', true, 2.5}, TFloatCase{"0.1", '.', true, 0.1},
                      TFloatCase{"", '.', false, 0}, TFloatCase{"   ", '.', false, 0},
                      TFloatCase{"abc", '.', false, 0}, TFloatCase{"inf", '.', false, 0},
                      TFloatCase{"nan", '.', false, 0}, TFloatCase{"-Infinity", '.', false, 0},
                      TFloatCase{"0x1p3", '.', false, 0}, TFloatCase{"1,000.5", '.', false, 0},
                      TFloatCase{"2.5", ',', false, 0}, TFloatCase{"1..2", '.', false, 0},
                      TFloatCase{"1e", '.', false, 0}, TFloatCase{"--1", '.', false, 0},
                      TFloatCase{"1 2", '.', false, 0}, TFloatCase{"1e999", '.', false, 0},
                      TFloatCase{".", '.', false, 0}, TFloatCase{"5m", '.', false, 0}));

TEST(NumberText, RefusalsCarryTheTextInTheMessage) {
    try {
        TextToFloat("4,69", '.');
        FAIL();
    } catch (const TUserError& e) {
        EXPECT_STREQ(e.what(), "'4,69' is not a valid floating point value");
    }
    try {
        TextToInt("");
        FAIL();
    } catch (const TUserError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
}

TEST(NumberText, IntegersAreDecimalAndInRange) {
    int v = 0;
    EXPECT_TRUE(TryTextToInt(" 66 ", v));
    EXPECT_EQ(v, 66);
    EXPECT_TRUE(TryTextToInt("-2147483648", v));
    EXPECT_EQ(v, -2147483647 - 1);
    for (const char* bad : {"", "-", "12.0", "$FF", "0x10", "2147483648", "1e2", "6 6"})
        EXPECT_FALSE(TryTextToInt(bad, v)) << bad;
}

TEST(NumberText, FixedFormatsMatchPrintf) {
    EXPECT_EQ(FormatFixed(12.5, 3, '.'), "12.500");
    EXPECT_EQ(FormatFixed(295.1, 3, '.'), "295.100");
    EXPECT_EQ(FormatFixed(-1.5, 3, ','), "-1,500");
    EXPECT_EQ(FormatFixed(12345678.9, 3, '.'), "12345678.900"); // no thousands separators
    EXPECT_EQ(FormatFixed(1.0005, 3, '.'), "1.000");            // 1.0005 is stored just below
    EXPECT_EQ(FormatFixed(0.125, 2, '.'), "0.12");              // ties go to even, as printf
    EXPECT_EQ(FormatFixed(7, 0, '.', 2), " 7");                 // "%2.0f"
    EXPECT_EQ(FormatFixed(123, 0, '.', 2), "123");
    EXPECT_EQ(FormatFixed(1.5, 3, '.', 2), "1.500"); // "%2.3f" never pads
}

TEST(NumberText, GroupedPutsThousandsSeparatorsInTheIntegerPartOnly) {
    EXPECT_EQ(FormatGrouped(13050123.46, 1, '.'),
              "13,050,123.5"); // no tie: .45 is below it in binary
    EXPECT_EQ(FormatGrouped(-13050123.46, 1, ','), "-13.050.123,5");
    EXPECT_EQ(FormatGrouped(999.9999, 3, '.'), "1,000.000"); // rounding adds a digit
    EXPECT_EQ(FormatGrouped(123456, 0, '.'), "123,456");
    EXPECT_EQ(FormatGrouped(-123.25, 2, '.'), "-123.25");
    EXPECT_EQ(FormatGrouped(0.0001234, 4, '.'), "0.0001");
}

TEST(NumberText, ScientificHasThreeExponentDigits) {
    EXPECT_EQ(FormatScientific3(0.05, '.'), "5.00E-002");
    EXPECT_EQ(FormatScientific3(0, '.'), "0.00E+000");
    EXPECT_EQ(FormatScientific3(0.0849126, '.'), "8.49E-002");
    EXPECT_EQ(FormatScientific3(123456, '.'), "1.23E+005");
    EXPECT_EQ(FormatScientific3(1e-100, '.'), "1.00E-100");
    EXPECT_EQ(FormatScientific3(0.05, ','), "5,00E-002");
}

TEST(NumberText, ShortestReadsBackExactly) {
    for (double v : {46.9, 0.1, 1.0 / 3, 60396.5, -1e-7, 1e21}) {
        double back = 0;
        ASSERT_TRUE(TryTextToFloat(FormatShortest(v, ','), ',', back)) << v;
        EXPECT_EQ(back, v);
    }
}
