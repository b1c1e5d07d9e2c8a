#include "app/MainCommands.h"

namespace vq {

void mnuFilePrint_Click() {}
void PrintWorksheetNow() {}

} // namespace vq
