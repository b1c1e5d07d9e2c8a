#pragma once
// The demonstration data sets of the File menu's "Import Demo Data": each
// a fixed set of column names and values laid out for one analysis, with the
// project title and note it gives and the message of a failed load.
//
// The numbers are the double-precision values of the decimals listed; a
// load writes each of them unrounded.
#include <string>
#include <vector>

namespace vq {

enum class DemoSetId {
    DiaTestSingle,     // single diagnostic test
    DiaTestPaired,     // two diagnostic tests, paired
    Polynomial,        // polynomial regression
    Linearity,         // linearity evaluation
    PrecisionProfile,  // precision profile
    ControlChart,      // control chart
    XYDuplicate,       // method comparison, duplicate measurements
    XYSingle,          // method comparison, single measurements
    ReferenceInterval, // reference interval
    DetectionLimit,    // detection limit
};

// The grid member a cell is written through: a number always through
// Value; a text through Value or Text as the set lists it.
enum class DemoMember { Value, Text };

struct DemoCell {
    int col = 0;
    int row = 0;
    bool isNumber = false;
    double number = 0;
    std::string text;
    DemoMember member = DemoMember::Value;
};

struct DemoSet {
    std::string title;          // the project title
    std::string note;           // the project note
    std::string captionPrefix;  // the main window's caption before the title
    std::string failureMessage; // shown when a load fails
    // The names row of columns 1 to 30 is shaded grey and made text cells
    // before the names are written.
    bool shadeNamesRow = false;
    // Every cell of the set in the order a load writes them: the names of
    // row 1 from left to right, then the values.
    std::vector<DemoCell> cells;
};

const DemoSet& GetDemoSet(DemoSetId id);

// Every set, in the order of the enumeration.
std::vector<DemoSetId> AllDemoSets();

} // namespace vq
