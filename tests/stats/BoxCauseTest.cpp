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

} // namespace
} // namespace vq
