#pragma once
// The per-user settings store of the old runtime (GetSetting/SaveSetting),
// kept by QSettings under the application name "Vorqel5".
#include <QString>

namespace vq::Settings {

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue);
void SaveSetting(const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& section, const QString& key);
// Tests point the store at a folder of their own.
void SetLocation(const QString& folder);

} // namespace vq::Settings
