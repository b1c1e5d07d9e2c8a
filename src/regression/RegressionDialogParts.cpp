#include "regression/RegressionDialogParts.h"

#include "platform/basic/Convert.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "regression/RegressionRun.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <exception>

namespace vq {

const char* const kColumnRefused = "Selected column no. not allowed!";
const char* const kIncompatibleOptions = "Incompatible option value(s)";

void ShowDataKind(VbForm* form, bool duplicate)
{
    SetControlText(form, QStringLiteral("Label12"), duplicate ? QStringLiteral("x1:") : QStringLiteral("x:"));
    SetControlText(form, QStringLiteral("Label13"), duplicate ? QStringLiteral("x2:") : QStringLiteral("y:"));
    for (const char* name : {"Label14", "Text12", "Label15", "Text13"})
        if (auto* w = qobject_cast<QWidget*>(form->Control(QString::fromLatin1(name))))
            w->setVisible(duplicate);
}

bool ColumnRefused(const VbForm* form, const char* box)
{
    return CInt(ControlText(form, QString::fromLatin1(box)).toStdString()) < 1;
}

void WireOkCancel(VbForm* form, QPushButton* ok, QPushButton* cancel, const std::function<void()>& onOk,
                  const std::function<void()>& onCancel)
{
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, form, [onOk] { onOk(); });
    QObject::connect(cancel, &QPushButton::clicked, form, [onCancel] { onCancel(); });
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        QObject::connect(new QShortcut(QKeySequence(key), form), &QShortcut::activated, form, [onOk] { onOk(); });
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), form), &QShortcut::activated, form,
                     [onCancel] { onCancel(); });
}

void ChainTabOrder(VbForm* form, const QList<QWidget*>& order)
{
    for (int i = 0; i + 1 < order.size(); ++i)
        form->setTabOrder(order[i], order[i + 1]);
}

QString ColumnsRefusal(const VbForm* form, bool checkId)
{
    const QString refused = QString::fromLatin1(kColumnRefused);
    if (checkId && !ControlText(form, QStringLiteral("Text9")).isEmpty() && ColumnRefused(form, "Text9"))
        return refused;
    if (ColumnRefused(form, "Text10") || ColumnRefused(form, "Text11"))
        return refused;
    if (OptionValue(form, QStringLiteral("Option2")) && (ColumnRefused(form, "Text12") || ColumnRefused(form, "Text13")))
        return refused;
    return {};
}

void RunRegressionDialogOk(VbForm* dialog, const std::function<QString()>& refusal, const char* resultsWindow)
{
    dialog->SetMousePointer(kHourglassPointer);
    try {
        const QString refused = refusal();
        if (!refused.isEmpty()) {
            dialog->SetMousePointer(kDefaultPointer);
            MsgBox(refused);
            return;
        }
        // Every OK computes afresh: the run replaces an open results window.
        ResultsWindow* results = BeginRun(QString::fromLatin1(resultsWindow));
        ShowRunResults(results, RegressionPlotWindows());
        dialog->Hide();
    } catch (const std::exception&) {
        dialog->SetMousePointer(kDefaultPointer);
        MsgBox(QString::fromLatin1(kIncompatibleOptions));
        return;
    }
    dialog->SetMousePointer(kDefaultPointer);
}

void CloseRegressionDialog(VbForm* dialog)
{
    try {
        Forms::Unload(dialog);
    } catch (const std::exception&) {
        MsgBox("Error");
    }
}

} // namespace vq
