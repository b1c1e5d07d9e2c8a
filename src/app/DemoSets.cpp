/*
 * Builds the ten demonstration worksheets as lists of cells, each with a title, a note, a caption
 * prefix and a failure message, and hands them out by id. Make assembles each set through the
 * chained Builder, whose Columns and Samples turn the constant arrays into number cells from row 2
 * down, below the names of row 1. GetDemoSet builds every set on its first call, in the order
 * AllDemoSets gives, and keeps them for the rest of the program. LoadDemoSet in DemoData then
 * writes a set's cells in list order.
 */
#include "app/DemoSets.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vq {

namespace {

// The columns of the sets, as the decimals are listed.

// The 25 samples of the method-comparison sets, measured twice by each
// method; the diagnostic-test sets reuse the first replicates.
const double kSampleX1[] = {
    2.521, 3.341, 4.388, 5.252, 6.422, 7.443, 8.285, 9.253, 10.621, 10.405, 11.874, 13.444, 13.343, 16.402,
    19.108, 19.25, 20.917, 23.409, 5.583, 5.063, 6.272, 7.469, 10.176, 6.581, 7.63
};
// Column 3 of the single diagnostic-test set. Like every array here, its length sets how far down
// its column reaches.
const double kDiseased[] = {
    12.362, 13.548, 14.528, 14.923, 16.443, 16.494, 18.275, 19.623, 19.646, 21.542, 20.251, 21.866, 23.388,
    27.666, 27.379, 31.089, 31.296, 33.983, 15.42, 16.369, 17.899, 18.619, 21.247, 17.526, 17.653
};
// Columns 3 and 5 of the paired diagnostic-test set, next to the first replicates of x and y.
const double kDiseased1[] = {
    12.397, 13.213, 14.161, 15.125, 16.627, 18.078, 17.938, 18.802, 19.892, 20.854, 21.38, 21.889, 23.138,
    24.375, 26.13, 30.975, 31.805, 33.302, 15.243, 15.398, 16.653, 18.013, 18.555, 16.362, 17.421
};
const double kSampleY1[] = {
    2.362, 3.548, 4.528, 4.923, 6.443, 6.494, 8.275, 9.623, 9.646, 11.542, 10.251, 11.866, 13.388, 17.666,
    17.379, 21.089, 21.296, 23.983, 5.42, 6.369, 7.899, 8.619, 11.247, 7.526, 7.653
};
const double kDiseased2[] = {
    17.376, 18.761, 19.655, 20.175, 21.579, 22.257, 23.189, 23.929, 24.761, 24.481, 26.261, 28.409, 25.197,
    31.479, 31.887, 34.611, 34.804, 36.498, 20.004, 21.095, 23.687, 7.994, 27.156, 21.698, 22.77
};
// Eight points, so the polynomial set fills rows 2 to 9 of columns 2 and 3.
const double kPolynomialX[] = {
    6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0
};
const double kPolynomialY[] = {
    0.029, 0.052, 0.079, 0.125, 0.181, 0.261, 0.425, 0.738
};
// The four levels differ in length (4, 4, 3 and 5 values), so Columns ends them at rows 5, 5, 4
// and 6.
const double kLinearityLevel1[] = {
    2.459, 2.362, 2.376, 2.6
};
const double kLinearityLevel2[] = {
    3.277, 3.548, 3.761, 3.8
};
const double kLinearityLevel3[] = {
    4.2745, 4.528, 4.655
};
const double kLinearityLevel4[] = {
    7.1, 7.325, 7.53, 7.32, 7.05
};
// Three levels of 6, 5 and 8 values: rows 2 to 7, 2 to 6 and 2 to 9.
const double kPrecisionLevel1[] = {
    1.0, 0.8, 1.3, 0.9, 1.115, 0.99
};
const double kPrecisionLevel2[] = {
    5.1, 4.8, 4.7, 5.3, 6.4
};
const double kPrecisionLevel3[] = {
    10.1, 11.3, 13.5, 9.7, 10.3, 12.4, 9.4, 10.9
};
// Column 5 of the control chart, rows 2 to 9; the fourth value, -1.0, lands on row 5, the row of
// the "Missing value" note in column 6.
const double kControlValues[] = {
    10.5, 11.3, 9.7, -1.0, 10.1, 8.3, 12.9, 11.5
};
const double kSampleX2[] = {
    2.397, 3.213, 4.161, 5.125, 6.627, 8.078, 7.938, 8.802, 9.892, 10.854, 11.38, 11.889, 13.138, 14.375,
    16.13, 20.975, 21.805, 23.302, 5.243, 5.398, 6.653, 8.013, 8.555, 6.362, 7.421
};
const double kSampleY2[] = {
    2.376, 3.761, 4.655, 5.175, 6.579, 7.257, 8.189, 8.929, 9.761, 9.481, 11.261, 13.409, 13.197, 16.479,
    16.887, 19.611, 19.804, 21.498, 5.004, 6.095, 8.687, 7.994, 12.156, 6.698, 7.77
};
// The only column of the reference-interval set, column 2. Its length alone decides its last row.
const double kCarbamide[] = {
    3.1, 6.0, 4.5, 6.8, 4.8, 4.8, 4.3, 5.2, 4.9, 5.7, 6.0, 4.5, 4.5, 4.5, 4.9, 5.9, 3.8, 7.3, 4.0, 5.6, 4.9,
    5.1, 2.7, 4.6, 3.8, 4.2, 4.1, 5.0, 7.6, 4.4, 3.8, 5.3, 3.3, 3.5, 5.0, 5.1, 7.1, 4.6, 4.3, 4.2, 6.1, 6.3,
    3.1, 4.2, 6.5, 4.4, 5.9, 5.6, 5.0, 5.0, 3.5, 5.8, 5.5, 5.3, 5.9, 6.6, 4.1, 3.2, 5.5, 7.1, 5.6, 3.4, 5.3,
    3.5, 4.4, 4.1, 5.4, 3.7, 4.5, 3.2, 4.4, 3.4, 5.5, 3.7, 4.2, 4.3, 4.1, 4.0, 5.1, 4.1, 4.6, 4.1, 3.4, 4.1,
    3.9, 5.0, 4.5, 5.9, 2.9, 4.7, 3.5, 3.9, 4.2, 2.5, 4.0, 3.6, 5.4, 5.5, 3.2, 3.6, 5.2, 4.4, 3.1, 6.4, 4.1,
    5.3, 4.8, 5.5, 4.3, 6.6, 6.1, 5.5, 4.0, 6.9, 5.4, 6.1, 4.2, 4.9, 3.8, 4.2, 3.8, 3.2, 4.9, 5.6, 3.7, 5.5,
    5.3, 5.7, 4.3, 7.6, 4.6, 5.8, 4.7, 5.3, 4.2, 3.1, 4.5, 4.4, 4.3, 6.8, 4.0, 4.8, 4.7, 4.1, 5.5, 3.2, 7.5,
    4.2, 5.2, 3.4, 3.5, 4.3, 5.8, 4.6, 4.8, 5.0, 5.1, 5.6
};
// Twenty blanks, rows 2 to 21 of column 2.
const double kBlanks[] = {
    7.33, 2.35, 3.21, 3.2, 5.53, 3.56, 3.41, 4.24, 2.83, 3.37, 2.91, 2.17, 2.68, 2.58, 1.62, 3.43, 4.12, 3.17,
    3.21, 4.5
};
// Four measurements per sample, rows 2 to 5 of columns 3 to 7.
const double kS1[] = {
    15.47, 15.08, 10.26, 18.96
};
const double kS2[] = {
    16.02, 17.78, 10.35, 17.97
};
const double kS3[] = {
    13.92, 16.28, 10.44, 19.67
};
const double kS4[] = {
    14.21, 18.48, 12.53, 18.68
};
const double kS5[] = {
    13.49, 18.07, 9.55, 19.81
};
// Column 1 from row 2: five labels, rows 2 to 6.
const char* const kLinearityLabels[] = {"x", "y1", "y2", "y3", "y4"};
// Dates of column 4, rows 2 to 9, beside the eight values. They are stored as Value members, so
// WriteCell passes them through SetValue, not SetText.
const char* const kControlDates[] = {"02/08/04", "02/09/04", "02/10/04", "02/12/04",
                                     "02/13/04", "02/14/04", "02/15/04", "02/16/04"};

// The failure messages.
const char* const kImportError = "Error concerning import of Demo data";

// A column of numbers: its worksheet column and its values from row 2 down.
struct NumberColumn {
    // 1-based worksheet column.
    int col;
    // Points into one of the static arrays above. It is not owned, and it stays valid because the
    // arrays live for the whole program.
    const double* values;
    int count;
};

// N is deduced from the array itself, so count always matches the array's length.
template <size_t N>
NumberColumn Numbers(int col, const double (&values)[N])
{
    return NumberColumn{col, values, static_cast<int>(N)};
}

// Collects one DemoSet through chained calls. Done moves the set out, so it is called once, last
// in each chain.
class Builder {
public:
    Builder(const char* title, const char* note, const char* captionPrefix, const char* failureMessage)
    {
        set_.title = title;
        set_.note = note;
        set_.captionPrefix = captionPrefix;
        set_.failureMessage = failureMessage;
    }

    // Makes LoadDemoSet shade and set to text the names row of the first 30 columns before it
    // writes the cells.
    Builder& ShadeNamesRow()
    {
        set_.shadeNamesRow = true;
        return *this;
    }

    // Names of row 1, from left to right.
    Builder& Names(DemoMember member, std::initializer_list<std::pair<int, const char*>> names)
    {
        // Each pair is (column, name), written to row 1 with the given member.
        for (const auto& [col, name] : names)
            Text(col, 1, name, member);
        return *this;
    }

    // Numbers column by column, each from row 2 down.
    Builder& Columns(std::initializer_list<NumberColumn> columns)
    {
        // Writes a whole column before the next one. In DetectionLimit, for example, column 2 gets
        // rows 2 to 21 before any sample column starts.
        for (const NumberColumn& c : columns) {
            for (int k = 0; k < c.count; ++k)
                Number(c.col, k + 2, c.values[k]);
        }
        return *this;
    }

    // Numbers sample by sample: row k + 1 of every column in turn.
    Builder& Samples(std::initializer_list<NumberColumn> columns)
    {
        // The longest column sets how many rows are walked.
        int rows = 0;
        for (const NumberColumn& c : columns)
            rows = std::max(rows, c.count);
        // Cells come out row by row. XYSingle, for example, yields (2,2), (3,2), (2,3), (3,3) and
        // so on up to row 26. The cells are the same as with Columns; only their order in the list
        // differs.
        for (int k = 0; k < rows; ++k) {
            for (const NumberColumn& c : columns) {
                // Shorter columns are skipped once they run out, leaving their later rows empty.
                if (k < c.count)
                    Number(c.col, k + 2, c.values[k]);
            }
        }
        return *this;
    }

    // Texts of one column from `firstRow` down.
    template <size_t N>
    Builder& Texts(int col, int firstRow, const char* const (&texts)[N], DemoMember member)
    {
        // Row k of the block is firstRow + k. Linearity's labels, for example, go to rows 2 to 6
        // of column 1.
        for (size_t k = 0; k < N; ++k)
            Text(col, firstRow + static_cast<int>(k), texts[k], member);
        return *this;
    }

    Builder& Text(int col, int row, const char* text, DemoMember member)
    {
        DemoCell c;
        c.col = col;
        c.row = row;
        c.text = text;
        c.member = member;
        set_.cells.push_back(std::move(c));
        return *this;
    }

    Builder& Number(int col, int row, double value)
    {
        DemoCell c;
        c.col = col;
        c.row = row;
        c.isNumber = true;
        c.number = value;
        set_.cells.push_back(std::move(c));
        return *this;
    }

    // Leaves set_ moved-from; any further calls would build on an unspecified set.
    DemoSet Done() { return std::move(set_); }

private:
    DemoSet set_;
};

// DemoData puts this prefix directly before the set's title in the main window's caption.
const char* const kCaption = "   Vorqel5  Main Menu   ";

// Each case builds its own set. The failure message is what LoadDemoSet shows when loading this
// set throws.
DemoSet Make(DemoSetId id)
{
    using M = DemoMember;
    switch (id) {
    case DemoSetId::DiaTestSingle:
        return Builder("Demo Single Diagnostic Test",
                       "Demo single diagnostic test example , N=25 for non-diseased and diseased groups.", kCaption,
                       kImportError)
            .Names(M::Value, {{2, "Non-dis."}, {3, "Diseased"}})
            .Columns({Numbers(2, kSampleX1), Numbers(3, kDiseased)})
            .Done();
    case DemoSetId::DiaTestPaired:
        return Builder("Demo Paired Comparison of two diagnostic tests",
                       "Demo two diagnostic test example, N=25 for all groups.", kCaption, "File error")
            .Names(M::Value, {{2, "Non-dis. 1"}, {3, "Dis. 1"}, {4, "Non-dis 2"}, {5, "Dis. 2"}})
            .Columns({Numbers(2, kSampleX1), Numbers(3, kDiseased1), Numbers(4, kSampleY1), Numbers(5, kDiseased2)})
            .Done();
    // Names go to row 1 with the Value member, so WriteCell sets them through SetValue.
    case DemoSetId::Polynomial:
        // No failure message of its own: the general one of the demo data.
        return Builder("Demo Polynomial regression Project", "Demo Polynomial regression Project", kCaption,
                       kImportError)
            .Names(M::Value, {{2, "x"}, {3, "y"}})
            .Columns({Numbers(2, kPolynomialX), Numbers(3, kPolynomialY)})
            .Done();
    case DemoSetId::Linearity:
        return Builder("Demo Linearity Example", "Demo linearity example", kCaption, kImportError)
            .ShadeNamesRow()
            .Names(M::Text, {{2, "Level 1"}, {3, "Level 2"}, {4, "Level 3"}, {5, "Level 4"}})
            .Texts(1, 2, kLinearityLabels, M::Text)
            .Columns({Numbers(2, kLinearityLevel1), Numbers(3, kLinearityLevel2), Numbers(4, kLinearityLevel3),
                      Numbers(5, kLinearityLevel4)})
            .Done();
    case DemoSetId::PrecisionProfile:
        return Builder("Demo Precision Profile", "Demo precision profile example: 3 levels ", kCaption, kImportError)
            .Names(M::Text, {{2, "Level 1"}, {3, "Level 2"}, {4, "Level 3"}})
            .Columns({Numbers(2, kPrecisionLevel1), Numbers(3, kPrecisionLevel2), Numbers(4, kPrecisionLevel3)})
            .Done();
    // The assumed mean and SD sit alone in row 2. Dates and values take rows 2 to 9 of columns 4
    // and 5.
    case DemoSetId::ControlChart:
        // No failure message of its own: the general one of the demo data.
        return Builder("Demo Control Chart project", "", kCaption, kImportError)
            .Names(M::Value, {{2, "Ass. mean"}, {3, "Ass. SD"}, {4, "Opt. Date"}, {5, "Values"}})
            .Number(2, 2, 10.2)
            .Number(3, 2, 0.8)
            .Texts(4, 2, kControlDates, M::Value)
            .Columns({Numbers(5, kControlValues)})
            .Text(6, 5, "Missing value", M::Text)
            .Done();
    // Samples interleaves four columns of 25 values, rows 2 to 26.
    case DemoSetId::XYDuplicate:
        return Builder("Demo Regression Project (dupl)", "Demo regression example with duplicate set of data, N=25.",
                       kCaption, "Error")
            .Names(M::Value, {{2, "x1"}, {3, "x2"}, {4, "y1"}, {5, "y2"}})
            .Samples({Numbers(2, kSampleX1), Numbers(3, kSampleX2), Numbers(4, kSampleY1), Numbers(5, kSampleY2)})
            .Done();
    case DemoSetId::XYSingle:
        return Builder("Demo XY Regression Project (single)", "Demo regression example with single set of data, N=25.",
                       kCaption, kImportError)
            .Names(M::Value, {{2, "x"}, {3, "y"}})
            .Samples({Numbers(2, kSampleX1), Numbers(3, kSampleY1)})
            .Done();
    case DemoSetId::ReferenceInterval:
        // The caption has no "5" after "Vorqel".
        return Builder("Demo Ref. Project",
                       "Demo example with reference interval data (S-Carbamide mmol/L example), N=158.",
                       "   Vorqel  Main Menu   ", "Error concerning reference interval demo data")
            .Names(M::Text, {{2, "Carbamide"}})
            .Columns({Numbers(2, kCarbamide)})
            .Done();
    // Blanks are written whole first (rows 2 to 21), then the five 4-row samples row by row.
    case DemoSetId::DetectionLimit:
        return Builder("Demo Detection Limit Project", "Demo Detection Limit Project.", kCaption, "Error")
            .Names(M::Value, {{2, "Blanks"}, {3, "S1"}, {4, "S2"}, {5, "S3"}, {6, "S4"}, {7, "S5"}})
            .Columns({Numbers(2, kBlanks)})
            .Samples({Numbers(3, kS1), Numbers(4, kS2), Numbers(5, kS3), Numbers(6, kS4), Numbers(7, kS5)})
            // Below "S1", after the empty row 6 that ends its values.
            .Text(3, 7, "S1-S5 represent five samples with low amounts of analyte", M::Text)
            .Text(3, 8, "that have been measured four times each", M::Text)
            .Done();
    }
    // Reached only for an id the switch does not name; such an id gets an empty set with no cells.
    return DemoSet();
}

} // namespace

// This order is also the index order in GetDemoSet, so an id's underlying value must equal its
// position here.
std::vector<DemoSetId> AllDemoSets()
{
    return {DemoSetId::DiaTestSingle, DemoSetId::DiaTestPaired,    DemoSetId::Polynomial,
            DemoSetId::Linearity,     DemoSetId::PrecisionProfile, DemoSetId::ControlChart,
            DemoSetId::XYDuplicate,   DemoSetId::XYSingle,         DemoSetId::ReferenceInterval,
            DemoSetId::DetectionLimit};
}

const DemoSet& GetDemoSet(DemoSetId id)
{
    // A function-local static is built once, on the first call, and that build is thread-safe
    // since C++11. The references it hands out stay valid to program end.
    static const std::vector<DemoSet> sets = [] {
        std::vector<DemoSet> all;
        for (DemoSetId s : AllDemoSets())
            all.push_back(Make(s));
        return all;
    }();
    // at throws std::out_of_range for any index of 10 or more rather than reading past the vector.
    return sets.at(static_cast<size_t>(id));
}

} // namespace vq
