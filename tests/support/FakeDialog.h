#pragma once
// A dialog's controls for the check of its declared boxes
// (platform/runtime/BoxRules.h), without windows: the texts of its boxes and captions,
// and the option buttons and check boxes set. A control it does not hold is
// a fault of the test (it throws), as a missing control is in the program.
#include "platform/runtime/BoxRules.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace vq::test {

struct FakeDialog : DialogState {
    std::map<std::string, std::string> texts;
    std::set<std::string> set;

    std::string Text(const std::string& control) const override
    {
        const auto it = texts.find(control);
        if (it == texts.end())
            throw std::logic_error("the dialog has no control " + control);
        return it->second;
    }
    bool IsSet(const std::string& control) const override { return set.count(control) > 0; }
};

// The message of the first box the declaration refuses, "" when every box
// passes.
inline std::string Refusal(const BoxDeclaration& boxes, const FakeDialog& dialog)
{
    const std::optional<BoxRefusal> refused = FirstRefusedBox(boxes, dialog);
    return refused ? refused->message : std::string();
}

} // namespace vq::test
