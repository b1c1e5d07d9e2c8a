#include "app/MainCommands.h"

namespace vq {

void mnuHelpContents_Click() {}
void mnuHelpSearchForHelpOn_Click() {}
void mnuHelpTutorial_Click() {}

} // namespace vq
