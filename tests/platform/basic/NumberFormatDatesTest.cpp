// Which number formats show dates or times: the built-in ones by their id,
// the workbook's own by what their codes show outside quoted texts,
// brackets and characters shown as they are. Each answer is read off the
// code by hand: a d, m, y, h or s that the spreadsheet shows as a part of a
// date or a time, or none.
#include "platform/basic/NumberFormatDates.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

TEST(NumberFormatDates, DateFormatsAreKnownByWhatTheyShow)
{
    const struct {
        int id;
        const char* code;
        bool date;
    } cases[] = {
        {14, "", true}, {22, "", true}, {45, "", true}, {47, "", true}, {13, "", false}, {23, "", false},
        {44, "", false}, {48, "", false}, {0, "", false}, {49, "", false},
        {164, "yyyy-mm-dd hh:mm:ss", true}, {164, "d/m/yy", true}, {164, "hh:mm", true}, {164, "[h]:mm", true},
        {164, "[ss]", true}, {164, "[$-409]mmm d, yyyy", true}, {164, "MMM-YY", true},
        {164, "0.0 \"mg/dL\"", false}, {164, "[Red][$-409]0.00", false}, {164, "0.0\\d", false},
        {164, "0.00_);(0.00)", false}, {164, "General", false}, {164, "#,##0", false}, {164, "0.00E+00", false},
        {164, "@", false}, {164, "* #,##0", false}, {164, "\"days\" 0", false}, {164, "0 \"h\" ", false},
        {164, "\"unclosed", false}, {164, "[unclosed", false},
        // Units of laboratory values, quoted or escaped a character at a
        // time: an "m" before a "d" or an "h" in them is no month.
        {164, "0.0\\ \\m\\g\\/\\d\\L", false}, {164, "0.00 \"mg/dL\"", false}, {164, "0.0 \"mm/h\"", false},
        {164, "0.000\\ \\m\\I\\U\\/\\L", false}, {164, "0\\ \\m\\m\\o\\l\\/\\L", false},
        {164, "0.00\\ \"mg/dL\"", false}, {164, "0.0\" g/dl\"", false}, {164, "0 \"days\"", false},
        {164, "0.0 \"µmol/L\"", false}, {164, "0.0\\ \\µ\\m\\o\\l\\/\\l", false}, {164, "0.0 \"sec\"", false},
        // A unit written without quotes shows its letters as codes.
        {164, "0.0 mm/h", true},
        // Dates and times beside such parts, and in a section of their own.
        {164, "dd.mm.yyyy", true}, {164, "[mm]:ss", true}, {164, "h:mm AM/PM", true},
        {164, "\"Day \"d", true}, {164, "\\d\\a\\y d", true}, {164, "0.00;[Red]-0.00;\"zero\";@", false},
        {164, "0.00;dd.mm.yy", true}, {164, "_-* #,##0.00 \"€\"_-", false},
        // A built-in date keeps its id's meaning whatever code is given.
        {14, "0.00", true}, {2, "0.00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.code);
        EXPECT_EQ(NumberFormatShowsDate(c.id, c.code), c.date);
    }
}

} // namespace
} // namespace vq
