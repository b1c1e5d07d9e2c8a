// Every dialog declares its boxes in screen order (top to bottom, left to
// right), so that of two mistakes OK names the one the user sees first. The
// boxes are compared as they stand in each state a single choice gives the
// dialog (as loaded, then each option button selected and each check box
// ticked in turn): the boxes read in that state and shown. The windows come
// from the window registry.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QSet>

namespace vq {
namespace {

void Reload(VbForm*& form, const QString& name)
{
    Forms::Unload(form);
    QApplication::processEvents();
    Forms::FlushDeletes();
    form = Forms::Load(name);
}

// True when box b stands after box a on the screen: lower, or in the same
// row (their middles within half a box's height) and further right.
bool StandsAfter(const VbForm* form, const QWidget* a, const QWidget* b)
{
    const QRect ra(a->mapTo(form, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(form, QPoint(0, 0)), b->size());
    const int rowTolerance = std::min(ra.height(), rb.height()) / 2;
    if (std::abs(ra.center().y() - rb.center().y()) <= rowTolerance)
        return rb.left() > ra.left();
    return rb.center().y() > ra.center().y();
}

// The faults of one state of the form: two boxes read and shown one after
// the other in the declaration but the other way round on the screen.
QStringList OrderFaults(const VbForm* form, const QString& state)
{
    QStringList faults;
    const FormState controls(form);
    const QWidget* previous = nullptr;
    QString previousName;
    for (const BoxRule& rule : form->DeclaredBoxes().rules) {
        const auto* box = qobject_cast<const QWidget*>(form->Control(QString::fromStdString(rule.box)));
        if (!box || !BoxApplies(rule, controls) || !box->isVisibleTo(form))
            continue;
        if (previous && !StandsAfter(form, previous, box))
            faults << QStringLiteral("%1 (%2): %3 is declared after %4 but stands before it")
                          .arg(form->objectName(), state, QString::fromStdString(rule.box), previousName);
        previous = box;
        previousName = QString::fromStdString(rule.box);
    }
    return faults;
}

TEST(DeclaredBoxesOrder, EveryDialogDeclaresItsBoxesInScreenOrder)
{
    test::UnloadAllForms();
    QStringList faults;
    int dialogs = 0;
    for (const QString& name : Forms::FactoryNames()) {
        VbForm* form = Forms::Load(name);
        if (!form)
            continue;
        if (!form->DeclaredBoxes().rules.empty()) {
            ++dialogs;
            faults << OrderFaults(form, QStringLiteral("as loaded"));
            QStringList choices;
            for (const QRadioButton* b : form->findChildren<QRadioButton*>())
                choices << b->objectName();
            for (const QCheckBox* b : form->findChildren<QCheckBox*>())
                choices << QStringLiteral("check:") + b->objectName();
            for (const QString& choice : choices) {
                Reload(form, name);
                if (choice.startsWith(QStringLiteral("check:")))
                    SetCheckValue(form, choice.mid(6), 1);
                else
                    SetOptionValue(form, choice, true);
                faults << OrderFaults(form, choice);
            }
        }
        Forms::Unload(form);
        QApplication::processEvents();
        Forms::FlushDeletes();
    }
    test::Dialogs().ClearQueue();
    test::UnloadAllForms();
    EXPECT_GT(dialogs, 20);
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

} // namespace
} // namespace vq
