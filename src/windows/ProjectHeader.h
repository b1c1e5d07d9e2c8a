#pragma once
// The project lines at the head of a results grid: the project title (the
// main window's title box) beside its label.
//
//   WriteProjectHeader(grid, "  Results of Difference plots (dupl.)(row 1 - 55)");
//   WriteProjectHeader(grid, "  General statistics - one sample", ProjectHeaderLayout::kAnalystBesideAnalyte);
//   WriteProjectLine(grid, 3, " Project: ", true);
#include <QString>

namespace vq {

class VaSpread;

// `label` in column 1 (bold when asked), the project title in column 2.
void WriteProjectLine(VaSpread& grid, int row, const QString& label, bool bold = false);

// What the head holds below its title and project line, in row 4.
enum class ProjectHeaderLayout {
    kAnalystAndDate,       // "  Analyst: " in column 1, "  Date: " in column 3
    kAnalystBesideAnalyte, // "  Analyst: " in column 3, "  Date: " in column 5 (the caller's analyte before them)
    kProjectOnly,          // nothing: the caller writes row 4 itself
};

// The head of a results grid: `title` (bold) in row 2; "  Project:" with the
// project title in row 3; row 4 as `layout` says.
void WriteProjectHeader(VaSpread& grid, const QString& title,
                        ProjectHeaderLayout layout = ProjectHeaderLayout::kAnalystAndDate);

} // namespace vq
