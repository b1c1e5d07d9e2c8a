// The line that names an option box that cannot be used, by its caption.
#include "stats/BoxCause.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

struct ColumnCase {
    const char* text;
    int highest;
    std::string line; // "" when the box is accepted
};

class ColumnBoxCauseTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnBoxCauseTest, NamesTheBoxWithTheBoundApplied)
{
    const ColumnCase& c = GetParam();
    EXPECT_EQ(ColumnBoxCause("x values from col no.:", c.text, c.highest), c.line) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnBoxCauseTest,
    ::testing::Values(ColumnCase{"1", 500, ""}, ColumnCase{"500", 500, ""}, ColumnCase{" 2 ", 500, ""},
                      ColumnCase{"500.5", 500, ""}, // rounds half to even: 500
                      ColumnCase{"30", 30, ""},
                      ColumnCase{"501", 500, "x values from col no.: \"501\" lies outside 1 to 500."},
                      ColumnCase{"0", 500, "x values from col no.: \"0\" lies outside 1 to 500."},
                      ColumnCase{"0.5", 500, "x values from col no.: \"0.5\" lies outside 1 to 500."}, // 0
                      ColumnCase{"31", 30, "x values from col no.: \"31\" lies outside 1 to 30."},
                      // Beyond the 16-bit range: outside the bound as well.
                      ColumnCase{"40000", 500, "x values from col no.: \"40000\" lies outside 1 to 500."},
                      ColumnCase{"-40000", 500, "x values from col no.: \"-40000\" lies outside 1 to 500."},
                      ColumnCase{"abc", 500, "x values from col no.: \"abc\" is not a number."},
                      ColumnCase{"", 500, "x values from col no.: \"\" is not a number."}));

TEST(BoxCause, SixteenBits)
{
    EXPECT_FALSE(BeyondSixteenBits("32767"));
    EXPECT_FALSE(BeyondSixteenBits("-32768"));
    EXPECT_TRUE(BeyondSixteenBits("32768"));
    EXPECT_TRUE(BeyondSixteenBits("40000"));
    EXPECT_FALSE(BeyondSixteenBits("abc")); // not a number at all
    EXPECT_FALSE(BeyondSixteenBits(""));
}

TEST(BoxCause, PositiveBox)
{
    const char* caption = "Outlier limit (SD)  ";
    EXPECT_EQ(PositiveBoxCause(caption, "4"), "");
    EXPECT_EQ(PositiveBoxCause(caption, "0.001"), "");
    EXPECT_EQ(PositiveBoxCause(caption, "0"), "Outlier limit (SD): \"0\" is not above 0.");
    EXPECT_EQ(PositiveBoxCause(caption, "-1"), "Outlier limit (SD): \"-1\" is not above 0.");
    EXPECT_EQ(PositiveBoxCause(caption, "four"), "Outlier limit (SD): \"four\" is not a number.");
    EXPECT_EQ(PositiveBoxCause(caption, "1e39"),
              "Outlier limit (SD): \"1e39\" is beyond the single-precision range.");
}

} // namespace
} // namespace vq
