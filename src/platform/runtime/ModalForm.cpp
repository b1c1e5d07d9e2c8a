#include "platform/runtime/ModalForm.h"

#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace vq {

namespace {
// Ends the loop when the window is hidden.
class HideWatch : public QObject {
public:
    explicit HideWatch(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};
} // namespace

void Forms::ShowModal(VbForm* form)
{
    if (!form)
        return;
    if (dynamic_cast<ScriptedDialogs*>(CurrentDialogBackend())) {
        form->Show();
        return;
    }
    QPointer<VbForm> guard(form);
    QEventLoop loop;
    HideWatch watch(loop);
    form->installEventFilter(&watch);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->setWindowModality(Qt::ApplicationModal);
    form->Show();
    if (form->isVisible())
        loop.exec();
    if (guard) {
        guard->removeEventFilter(&watch);
        guard->setWindowModality(Qt::NonModal);
    }
}

} // namespace vq
