#include "app/MainCommands.h"

namespace vq {

void mnuFileNew_Click() {}
void mnuFileOpen_Click() {}
void mnuFileSave_Click() {}
void mnuFileSaveAs_Click() {}

} // namespace vq
