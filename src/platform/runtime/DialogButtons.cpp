#include "platform/runtime/DialogButtons.h"

#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <exception>

namespace vq {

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

void RunWithHourglass(VbForm* form, const std::function<QString()>& run)
{
    form->SetMousePointer(11);
    QString stop;
    try {
        stop = run();
    } catch (const std::exception&) {
        stop = QStringLiteral("Error");
    }
    form->SetMousePointer(0);
    if (!stop.isEmpty())
        MsgBox(stop);
}

void UnloadDialog(VbForm* form)
{
    try {
        Forms::Unload(form);
    } catch (const std::exception&) {
        MsgBox("Error");
    }
}

} // namespace vq
