#pragma once
// The refusals of a regression's options dialog at OK, as tables: each case
// types its boxes into a fresh dialog over good pairs and clicks OK. A
// refusal shows its one message, keeps the dialog shown with every box's
// text and the pointer back, and opens no results window; an accepted case
// runs (its results window shown, the dialog hidden).
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"

#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

// The first lines of the column boxes' refusals, and of the other boxes'.
inline const QString kColumnRefusal = QStringLiteral("Selected column no. not allowed!");
inline const QString kIncompatibleRefusal = QStringLiteral("Incompatible option value(s)");

struct BoxRefusal {
    std::vector<std::pair<const char*, const char*>> boxes; // typed in this order
    bool duplicate = false;                                 // Option2 selected first
    QString message;                                        // "" = accepted
};

// `goodPairs` types the worksheet, `show` shows the dialog, `ok` clicks its
// OK; `results` is the results window's name.
inline void ExpectRefusals(const std::vector<BoxRefusal>& cases, void (*goodPairs)(), VbForm* (*show)(),
                           void (*ok)(VbForm*), const QString& results)
{
    for (const BoxRefusal& c : cases) {
        SCOPED_TRACE(c.boxes.front().first + std::string("=") + c.boxes.front().second +
                     (c.duplicate ? " (duplicate)" : ""));
        UnloadAllForms(); // the worksheet too
        goodPairs();
        Dialogs().ClearShown();
        VbForm* d = show();
        if (c.duplicate)
            SetOptionValue(d, "Option2", true);
        for (const auto& [box, text] : c.boxes)
            SetControlText(d, box, text);
        ok(d);
        EXPECT_EQ(d->MousePointer(), 0);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
            VbForm* shown = Forms::Find(results);
            ASSERT_TRUE(shown);
            EXPECT_TRUE(shown->Visible());
            EXPECT_FALSE(d->Visible());
            continue;
        }
        EXPECT_EQ(Dialogs().Messages().join("|").toStdString(), c.message.toStdString());
        EXPECT_TRUE(d->Visible());
        EXPECT_FALSE(Forms::IsLoaded(results));
        for (const auto& [box, text] : c.boxes)
            EXPECT_EQ(ControlText(d, box), QString(text)) << box; // every box keeps its text
    }
}

} // namespace vq::test
