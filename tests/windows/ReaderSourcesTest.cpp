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

} // namespace
} // namespace vq
