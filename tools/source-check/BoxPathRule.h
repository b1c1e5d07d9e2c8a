#pragma once
// A dialog's boxes are checked on one path: CheckBoxes
// (platform/runtime/BoxRules.cpp) decides which boxes apply, reads them and
// refuses the first that fails, for OK and for every other caller. Anywhere
// else in src/, code that asks whether a box applies (BoxApplies) or makes a
// refusal of its own (a BoxRefusal built) is refused; a member of a class
// of that name, declared in the class's body and called through . or ->,
// is no such check.
#include "SourceFiles.h"

#include <vector>

namespace vq::sourcecheck {

std::vector<Fault> CheckOneBoxPath(const std::vector<SourceFile>& files);

} // namespace vq::sourcecheck
