#include "app/MainCommands.h"

namespace vq {

void mnuFileImportExcel_Click() {}
void mnuFileExportExcel_Click() {}

} // namespace vq
