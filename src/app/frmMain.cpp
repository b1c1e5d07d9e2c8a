#include "app/frmMain.h"

namespace vq {

frmMain::frmMain() : VbForm(QStringLiteral("frmMain")) {}

void frmMain::Form_Load()
{
    SetCaption(QStringLiteral("Vorqel5"));
}

} // namespace vq

VQ_REGISTER_FORM(frmMain)
