#include "app/AppState.h"

#include "app/AboutDialog.h"
#include "app/ApplicationWindow.h"

namespace vq {

QString AppState::MainWindowName() const { return QString::fromLatin1(ApplicationWindow::kWindowName); }
QString AppState::AboutWindowName() const { return QString::fromLatin1(AboutDialog::kWindowName); }

AppState& State()
{
    static AppState state;
    return state;
}

int AppState::ResultDecimals() const
{
    bool ok = false;
    const int n = decimalsText.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 15)
        return 4;
    return n;
}

int NDecPlaces() { return State().ResultDecimals(); }

} // namespace vq
