#include "windows/ResultsMenus.h"

namespace vq {

void ResultsMenuCommand(ResultsWindow& window, const QString& item)
{
    (void)window;
    (void)item;
}

} // namespace vq
