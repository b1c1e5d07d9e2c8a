#include "windows/PrintPlotsWindow.h"

#include "platform/runtime/Controls.h"
#include "platform/grid/VaSpread.h"

namespace vq {

PrintPlotsWindow::PrintPlotsWindow() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    vaSpread1 = new VaSpread(area);
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread1->setGeometry(0, 0, TwipsToPixels(9000), TwipsToPixels(7000));
}

} // namespace vq

#include "moc_PrintPlotsWindow.cpp"
