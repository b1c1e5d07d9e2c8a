// The readers' adapter: the text of a grid value as the readers convert it.
#include "windows/ReaderSources.h"
#include "platform/basic/Convert.h"
#include "support/TestEnv.h"

namespace vq {
namespace {

TEST(ReaderSources, GridValuesAsTextKeepTheirPrecision)
{
    EXPECT_EQ(GridCells::ValueText(QVariant(0.1 + 0.2)), "0.30000000000000004");
    EXPECT_EQ(CDbl(GridCells::ValueText(QVariant(1.0 / 3))), 1.0 / 3);
    EXPECT_EQ(GridCells::ValueText(QVariant(0.1f)), "0.1");
    EXPECT_EQ(CDbl(GridCells::ValueText(QVariant(0.1f))), 0.1);
    const float eightDigits = 1.0000001f; // 7 digits would read back as 1
    EXPECT_EQ(CSng(GridCells::ValueText(QVariant(eightDigits))), eightDigits);
    EXPECT_EQ(GridCells::ValueText(QVariant(42)), "42");
    EXPECT_EQ(GridCells::ValueText(QVariant(QStringLiteral("abc"))), "abc");
    EXPECT_EQ(GridCells::ValueText(QVariant()), "");
}

// Read as they stand, single-precision cells give the numbers the worksheet
// shows for them (as Copy and the export do), not their seven- or
// nine-digit forms.
TEST(ReaderSources, SinglesReadAsTheyStandAreTheNumbersShown)
{
    const struct {
        float held;
        const char* standsFor;
    } cases[] = {
        {10181.628f, "10181.628"}, {912120704.0f, "912120704"}, {6.0359014e-08f, "6.0359014E-08"},
        {0.1f, "0.1"},             {5.35f, "5.35"},             {-2.5f, "-2.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridCells::ValueText(QVariant(c.held), GridCells::Singles::AsTheyStand), c.standsFor)
            << c.standsFor;
    }
    // The analyses read them as before.
    EXPECT_EQ(CDbl(GridCells::ValueText(QVariant(912120704.0f))), 912120700.0);
}

} // namespace
} // namespace vq
