// The escapes "_xHHHH_" of the XML workbook's texts as reading decodes them:
// exactly "_x", four hexadecimal digits and "_", as the format defines them
// and other programs read them.
#include "platform/files/ExcelTextEscapes.h"
#include "platform/files/ExcelXlsxTexts.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(ExcelTextEscapes, AnEscapeIsExactlyFourHexadecimalDigitsBetweenXAndUnderscore)
{
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"_x0041_", 0x41},  {"_xffff_", 0xFFFF}, {"_xFFFE_", 0xFFFE}, {"_x005F_", 0x5F}, {"_xD83D_", 0xD83D},
        {"_x 41A_", -1},    {"_x41A _", -1},     {"_x+41A_", -1},     {"_x0x41_", -1},   {"_x-041_", -1},
        {"_X0041_", -1},    {"_x004G_", -1},     {"_x0041", -1},      {"_x004_", -1},    {"x0041_", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(excel::EscapeCodeAt(QString::fromLatin1(c.text), 0), c.code);
    }
    EXPECT_EQ(excel::EscapeCodeAt(u"a_x0041_", 1), 0x41);
    EXPECT_EQ(excel::EscapeCodeAt(u"a_x0041_", 0), -1);
}

// Decoded texts: escapes of characters XML cannot carry come back as those
// characters (a surrogate pair as its character, half of one alone as
// U+FFFD), "_x005F_" as "_", and what is no escape as it stands.
TEST(ExcelTextEscapes, ReadingDecodesEscapesAndNothingElse)
{
    const struct {
        QString read, text;
    } cases[] = {
        {QStringLiteral("x_xFFFF_y_xfffe_"), QStringLiteral("x\uFFFFy\uFFFE")},
        {QStringLiteral("_x0001__x000D__x0009_"), QStringLiteral("\x01\r\t")},
        {QStringLiteral("_x005F_x0041_"), QStringLiteral("_x0041_")},
        {QStringLiteral("_x005F_x005F_"), QStringLiteral("_x005F_")},
        {QStringLiteral("_x005F_x0041_x0001_"), QStringLiteral("_x0041\x01")},
        {QStringLiteral("_xD83D__xDE00_"), QStringLiteral("\U0001F600")},
        {QStringLiteral("_xD83D_a"), QStringLiteral("\uFFFDa")},
        {QStringLiteral("_xDE00__xD83D_"), QStringLiteral("\uFFFD\uFFFD")},
        {QStringLiteral("_x 41A_ _x+41A_ _x0x41_ S_0001234 _x0041"),
         QStringLiteral("_x 41A_ _x+41A_ _x0x41_ S_0001234 _x0041")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read.toStdString());
        EXPECT_EQ(excel::DecodeEscapes(c.read), c.text);
    }
}

} // namespace
} // namespace vq
