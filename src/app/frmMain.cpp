/*
 * Builds the start-up window around one grid named vaSpread1; Worksheet loads frmMain and finds
 * that grid by the same name, giving null when the form does not load.
 */
#include "app/frmMain.h"

#include "app/MainCommands.h"
#include "platform/VaSpread.h"

namespace vq {

frmMain::frmMain() : VbForm(QStringLiteral("frmMain"))
{
    auto* grid = new VaSpread(this);
    grid->setObjectName(QStringLiteral("vaSpread1"));
    setCentralWidget(grid);
}

void frmMain::Form_Load()
{
    SetCaption(QStringLiteral("Vorqel5"));
}

VaSpread* Worksheet()
{
    VbForm* main = Forms::Load(QStringLiteral("frmMain"));
    return main ? main->findChild<VaSpread*>(QStringLiteral("vaSpread1")) : nullptr;
}

} // namespace vq

VQ_REGISTER_FORM(frmMain)
