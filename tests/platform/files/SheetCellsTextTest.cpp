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

// What XML 1.0 cannot carry is written as the format's escape "_xHHHH_"
// (U+FFFE and U+FFFF, half of a surrogate pair alone, control characters),
// and the "_" of an escape a text holds as it stands as "_x005F_"; all else,
// a pair of surrogates and the characters XML merely discourages included,
// as UTF-8.
TEST(SheetCellsText, WhatXmlCannotCarryIsEscaped)
{
    const struct {
        QString text;
        const char* written;
    } cases[] = {
        {QStringLiteral("x\uFFFFy"), "x_xFFFF_y"},
        {QStringLiteral("z\uFFFE"), "z_xFFFE_"},
        {QString(QChar(0xD800)) + QStringLiteral("a"), "_xD800_a"},
        {QStringLiteral("a") + QChar(0xDC00), "a_xDC00_"},
        {QString(QChar(0xDC00)) + QChar(0xD800), "_xDC00__xD800_"}, // the wrong way round: no pair
        {QStringLiteral("\U0001F600"), "\xF0\x9F\x98\x80"},
        {QStringLiteral("\uFDD0\uFFFD"), "\xEF\xB7\x90\xEF\xBF\xBD"},
        {QStringLiteral("_x0041_"), "_x005F_x0041_"},
        {QStringLiteral("_xffff__x005F_"), "_x005F_xffff__x005F_x005F_"},
        {QStringLiteral("\uFFFF_x0041_"), "_xFFFF__x005F_x0041_"},
        {QStringLiteral("_x 41A_ _x+41A_ _x0x41_ _x004_ _x00411_ _X0041_ _x0041"),
         "_x 41A_ _x+41A_ _x0x41_ _x004_ _x00411_ _X0041_ _x0041"}, // no escapes
        // An escape's head followed by a character written as an escape
        // would read as an escape too.
        {QStringLiteral("_x0041\x01"), "_x005F_x0041_x0001_"},
        {QStringLiteral("_x0041\uFFFF"), "_x005F_x0041_xFFFF_"},
        {QStringLiteral("_x0041\r"), "_x005F_x0041_x000D_"},
        {QStringLiteral("_x0041\tb"), "_x0041\tb"},
        {QStringLiteral("S_0001234"), "S_0001234"},
        {QStringLiteral("cr\r"), "cr_x000D_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        ExcelSheet sheet;
        sheet.SetText(1, 1, c.text);
        EXPECT_EQ(WholeText(sheet, 1), std::string("<head><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>")
                                           + c.written + "</t></is></c></row></sheetData><tail>");
    }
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
