#pragma once
// The main window's box that every analysis's results read: the number of
// decimal places of result numbers. An analysis dialog links it into its
// declared boxes (platform/runtime/BoxRules.h), so that OK refuses a number of decimal
// places the results could not show before anything runs.
#include "platform/runtime/BoxRules.h"

namespace vq {

// `boxes` with the main window's decimals box linked.
BoxDeclaration WithResultDecimals(BoxDeclaration boxes);

} // namespace vq
