// The text of a sheet's cells, packed and written in pieces.
#include "platform/files/SheetCellsText.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// Every packed piece of `sheet` written out, one after another.
std::string WholeText(const ExcelSheet& sheet, int lastCol, int* pieces = nullptr)
{
    ExcelSheetCells cells(sheet);
    CellPacker packer(cells, [](const ExcelCell& c) { return c.bold ? 7 : 0; });
    const PackedCellsWriter writer("<head>", "<tail>", lastCol);
    std::string text, packed, piece;
    double reached = 0;
    bool more = true;
    int count = 0;
    while (more) {
        packed.clear();
        more = packer.Fill(packed, reached);
        writer.Write(packed, !more, piece);
        text += piece;
        ++count;
    }
    EXPECT_DOUBLE_EQ(reached, 1.0);
    if (pieces)
        *pieces = count;
    return text;
}

TEST(SheetCellsText, CellsRowByRowBetweenHeadAndTail)
{
    ExcelSheet sheet;
    sheet.SetNumber(1, 1, 1);
    sheet.SetText(3, 1, QStringLiteral("a&b <\u00b5> "));
    sheet.SetText(2, 1, QString()); // an empty text is no cell
    sheet.SetNumber(28, 2, 0.1 + 0.2);
    ExcelCell bold;
    bold.col = 2;
    bold.row = 4;
    bold.isNumber = true;
    bold.number = -2.5e-7;
    bold.bold = true;
    sheet.cells.push_back(bold);
    sheet.SetText(1, 4, QStringLiteral("tab\tbell\x07"));
    EXPECT_EQ(WholeText(sheet, 28),
              "<head><sheetData>"
              "<row r=\"1\"><c r=\"A1\"><v>1</v></c>"
              "<c r=\"C1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a&amp;b &lt;\xc2\xb5&gt; </t></is></c></row>"
              "<row r=\"2\"><c r=\"AB2\"><v>0.30000000000000004</v></c></row>"
              "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>tab\tbell_x0007_</t></is></c>"
              "<c r=\"B4\" s=\"7\"><v>-2.5e-07</v></c></row>"
              "</sheetData><tail>");
    EXPECT_EQ(WholeText(ExcelSheet(), 0), "<head><sheetData></sheetData><tail>");
}

TEST(SheetCellsText, RowsGoOnAcrossPieces)
{
    // Two full rows of the widest sheet and a third of texts: some pieces.
    ExcelSheet sheet;
    const int cols = 16384;
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= cols; ++col)
            sheet.SetNumber(col, row, row * 100000 + col);
    for (int col = 1; col <= cols; ++col)
        sheet.SetText(col, 3, QStringLiteral("t") + QString::number(col));
    int pieces = 0;
    const std::string text = WholeText(sheet, cols, &pieces);
    EXPECT_GE(pieces, 3);
    std::string expected = "<head><sheetData>";
    for (int row = 1; row <= 3; ++row) {
        expected += "<row r=\"" + std::to_string(row) + "\">";
        for (int col = 1; col <= cols; ++col) {
            const std::string name = ColumnLetters(col).toStdString() + std::to_string(row);
            if (row < 3)
                expected += "<c r=\"" + name + "\"><v>" + std::to_string(row * 100000 + col) + "</v></c>";
            else
                expected += "<c r=\"" + name + "\" t=\"inlineStr\"><is><t>t" + std::to_string(col) + "</t></is></c>";
        }
        expected += "</row>";
    }
    expected += "</sheetData><tail>";
    EXPECT_TRUE(text == expected) << text.size() << " bytes, expected " << expected.size();
}

TEST(SheetCellsText, ADamagedPieceIsAFault)
{
    ExcelSheet sheet;
    sheet.SetText(1, 1, QStringLiteral("abc"));
    ExcelSheetCells cells(sheet);
    CellPacker packer(cells, [](const ExcelCell&) { return 0; });
    std::string packed, out;
    double reached = 0;
    ASSERT_FALSE(packer.Fill(packed, reached));
    const PackedCellsWriter writer("", "", 1);
    for (size_t cut = 0; cut < packed.size(); ++cut) {
        if (cut == 5)
            continue; // the piece header alone: a piece without cells
        EXPECT_THROW(writer.Write(packed.substr(0, cut), true, out), std::logic_error) << cut;
    }
    const PackedCellsWriter narrower("", "", 0);
    EXPECT_THROW(narrower.Write(packed, true, out), std::logic_error);
}

} // namespace
} // namespace vq
