#include "app/AppState.h"

namespace vq {

AppState& State()
{
    static AppState state;
    return state;
}

int NDecPlaces()
{
    bool ok = false;
    const int n = State().gNDec.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 15)
        return 4;
    return n;
}

} // namespace vq
