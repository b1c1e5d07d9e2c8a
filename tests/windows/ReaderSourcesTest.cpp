// The readers' adapters: a dialog's boxes by name, and the text of a grid
// value as the readers convert it.
#include "windows/ReaderSources.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/runtime/Forms.h"
#include "platform/basic/Convert.h"
#include "support/TestEnv.h"

#include <QLineEdit>

namespace vq {
namespace {

// A column on its own: "x" with the values 5 and 6 in column 3.
class TinySheet : public CellSource {
public:
    int MaxCols() const override { return 500; }
    int MaxRows() const override { return 10000; }
    int DataRowCnt() const override { return 3; }
    std::string CellText(int col, int row) const override
    {
        if (col != 3)
            return {};
        return row == 1 ? "x" : row == 2 ? "5" : row == 3 ? "6" : "";
    }
    std::string CellValueText(int col, int row) const override { return CellText(col, row); }
};

TEST(ReaderSources, CheckedColumnIsTheBoxsNumber)
{
    VbForm form("ReaderTestDialog");
    auto* box = new QLineEdit(&form);
    box->setObjectName("Text1");
    box->setText("");
    EXPECT_EQ(CheckedColumn(&form, "Text1"), 0);
    // A box the dialog does not have is a fault of the program, never an
    // empty box.
    EXPECT_THROW(CheckedColumn(&form, "Text2"), ProgramFault);

    box->setText("3");
    std::vector<double> values;
    std::string name;
    int16_t start = 0, n = 0, err = 0;
    ASSERT_TRUE(ReadColumnX(TinySheet(), CheckedColumn(&form, "Text1"), start, name, values, n, err));
    EXPECT_EQ(name, "x");
    EXPECT_EQ(values, (std::vector<double>{0, 5, 6}));
}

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
