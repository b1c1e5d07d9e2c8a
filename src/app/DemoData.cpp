#include "app/MainCommands.h"

namespace vq {

void LoadDemoDetectionLimit() {}
void LoadDemoPrecisionProfile() {}
void LoadDemoLinearity() {}
void LoadDemoControlChart() {}
void LoadDemoXYSingle() {}
void LoadDemoXYDuplicate() {}
void LoadDemoPolynomial() {}
void LoadDemoReferenceInterval() {}
void LoadDemoDiaTestSingle() {}
void LoadDemoDiaTestPaired() {}

} // namespace vq
