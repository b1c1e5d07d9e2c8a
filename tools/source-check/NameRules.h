#pragma once
// The rules on the names of windows and controls in src/ of a tree.
//
// Every window is named once: its name ("frm…", "Zelmar…", "Zl…") stands as
// a string only in the one constant that declares it,
//   static constexpr const char* kWindowName = "frmSort";           (a class's own)
//   inline constexpr const char* kDotPlotWindow = "frmDotplot";    (an analysis's window header)
// and everything else, the window's registration included, uses the
// constant. A name in any other string, or declared by two constants, is
// refused.
//
// Every control the code reads, writes or creates by name, text boxes
// ("Text4", "textNDec"), options, check boxes, combos, lists and labels
// ("Label8", "LabelNDec"), is named the same way: its design name stands
// only in a constant, declared in the header of the window that owns the
// control and named for what the control holds, ending in its kind,
//   static constexpr const char* kOutlierLimitBox = "Text4";
//   inline constexpr const char* kDataColumnBoxes[4] = {"Text10", "Text11", "Text12", "Text13"};
//   static constexpr const char* kXColumnLabel = "Label12";
// A label the code only creates (a caption nothing reads or changes) may
// be named in the call that creates it instead (AddLabel, AddHeading,
// AddLabelledBox, a plot window's Label). The same design name may stand in
// the constants of different windows. Strings are read as the compiler reads
// them, so a name in a comment passes and a name after a string that holds
// "/*" or "//" does not; their escapes are read ("\x54\x65xt4" is "Text4"),
// and an argument a macro stringizes (`#define VQ_NAME(x) #x`,
// `VQ_NAME(Text4)`) is the string it makes. Macros are not expanded
// otherwise.
#include "SourceFiles.h"

#include <string>
#include <vector>

namespace vq::sourcecheck {

std::vector<Fault> CheckWindowNames(const std::vector<SourceFile>& files);

} // namespace vq::sourcecheck
