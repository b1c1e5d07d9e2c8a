// The OK check of the precision dialog: boxes of the chosen variant only,
// in the dialog's order, with the dialog's two messages.
#include "methodeval/calc/PrecisionOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vq {
namespace {

const std::string kColumn = "Selected column no. < 1 or > 500!";
const std::string kValue = "Incompatible option value(s)";

// The message's first line; the line under it names the box.
std::string FirstLine(const std::string& message) { return message.substr(0, message.find('\n')); }

PrecisionOptions Single(const std::string& column, const std::string& limit)
{
    PrecisionOptions o;
    o.singleRun = true;
    o.column = column;
    o.limit = limit;
    // The other frame's boxes are never read: leave them unusable.
    o.firstColumn = "";
    o.lastColumn = "x";
    o.runsLimit = "-1";
    return o;
}

PrecisionOptions Several(const std::string& first, const std::string& last, const std::string& limit)
{
    PrecisionOptions o;
    o.singleRun = false;
    o.column = "";
    o.limit = "abc";
    o.firstColumn = first;
    o.lastColumn = last;
    o.runsLimit = limit;
    return o;
}

TEST(PrecisionOptionsTest, SingleRunBoxes)
{
    struct Case {
        const char* column;
        const char* limit;
        std::string expected;
    };
    const Case cases[] = {
        {"2", "4", ""},
        {"1", "4", ""},
        {"500", "4", ""},
        {"0", "4", kColumn},
        {"-3", "4", kColumn},
        {"501", "4", kColumn},
        {"2.5", "4", ""},       // column 2
        {"500.5", "4", ""},     // halves to even: 500
        {"501.5", "4", kColumn}, // 502
        {"0.5", "4", kColumn},  // 0
        {"", "4", kValue},
        {"abc", "4", kValue},
        {"40000", "4", kValue},
        {"2", "0", kValue},
        {"2", "-1", kValue},
        {"2", "0.5", ""},
        {"2", "", kValue},
        {"2", "four", kValue},
        {"2", "1e39", kValue},  // beyond single precision
        {"0", "", kColumn},     // the column is tested first
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstLine(PrecisionOptionsRefusal(Single(c.column, c.limit))), c.expected)
            << "column '" << c.column << "' limit '" << c.limit << "'";
}

TEST(PrecisionOptionsTest, SeveralRunsBoxes)
{
    struct Case {
        const char* first;
        const char* last;
        const char* limit;
        std::string expected;
    };
    const Case cases[] = {
        {"2", "6", "4", ""},
        {"6", "2", "4", ""}, // the order of the two is not the dialog's concern
        {"", "6", "4", kValue},
        {"2", "", "4", kValue},
        {"0", "6", "4", kColumn},
        {"2", "501", "4", kColumn},
        {"2", "6", "0", kValue},
        {"2", "6", "-1", kValue},
        {"2", "6", "0.5", ""},
        {"2", "6", "", kValue},
        {"501", "", "4", kColumn}, // first column first
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstLine(PrecisionOptionsRefusal(Several(c.first, c.last, c.limit))), c.expected)
            << c.first << " " << c.last << " " << c.limit;
}

TEST(PrecisionOptionsTest, TheRefusedBoxIsNamedByItsCaption)
{
    const std::pair<PrecisionOptions, std::string> cases[] = {
        {Single("abc", "4"), kValue + "\nx values from Data Column No.: \"abc\" is not a number."},
        {Single("40000", "4"), kValue + "\nx values from Data Column No.: \"40000\" lies outside 1 to 500."},
        {Single("501", "4"), kColumn + "\nx values from Data Column No.: \"501\" lies outside 1 to 500."},
        {Single("2", "x"), kValue + "\nNo. of SD units as outlier rejection limit: \"x\" is not a number."},
        {Single("2", "-1"), kValue + "\nNo. of SD units as outlier rejection limit: \"-1\" is not above 0."},
        {Several("abc", "6", "4"),
         kValue + "\nCompute means and SD from Data Column No.(start): \"abc\" is not a number."},
        {Several("2", "40000", "4"), kValue + "\nData Column No. (last): \"40000\" lies outside 1 to 500."},
        {Several("2", "6", "0"), kValue + "\nNo. of SD units as outlier rejection limit: \"0\" is not above 0."},
    };
    for (const auto& [options, expected] : cases)
        EXPECT_EQ(PrecisionOptionsRefusal(options), expected);
}

} // namespace
} // namespace vq
