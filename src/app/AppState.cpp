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
    // The box's number as its check reads it; 4 for a text it refuses. A
    // run asks for it at every figure: the text read last is kept with it.
    static QString readText;
    static int readDecimals = -1;
    if (readDecimals < 0 || decimalsText != readText) {
        readDecimals =
            static_cast<int>(BoxNumber(ApplicationWindow::DecimalsBox(), decimalsText.toStdString()).value_or(4));
        readText = decimalsText;
    }
    return readDecimals;
}

int NDecPlaces() { return State().ResultDecimals(); }

} // namespace vq
