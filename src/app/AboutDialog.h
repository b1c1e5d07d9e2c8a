#pragma once
// The about window: the application's title, version and description, and
// the System Info button.
#include "platform/runtime/Forms.h"

#include <QString>
#include <cstdint>

namespace vq {

// Root key of the system registry's machine-wide part.
constexpr uint32_t kHKeyLocalMachine = 0x80000002u;

// Reads the value `subKeyRef` of the key `keyName` below `keyRoot` into
// `keyVal`; true when it was read. This platform keeps no such registry: every
// lookup gives false and the empty text.
bool GetKeyValue(uint32_t keyRoot, const QString& keyName, const QString& subKeyRef, QString& keyVal);

class AboutDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmAbout";

    AboutDialog();
    void Form_Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the system-information tool where the registry names one; else
    // tells the user it is unavailable.
    void StartSysInfo();
};

} // namespace vq
