#include "app/AppState.h"

namespace vq {

AppState& State()
{
    static AppState state;
    return state;
}

int AppState::ResultDecimals() const
{
    bool ok = false;
    const int n = gNDec.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 15)
        return 4;
    return n;
}

int NDecPlaces() { return State().ResultDecimals(); }

} // namespace vq
