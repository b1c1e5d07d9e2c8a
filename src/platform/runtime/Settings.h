#pragma once
// The per-user settings store of the old runtime (GetSetting/SaveSetting),
// kept by QSettings under the application name "Vorqel5".
#include <QString>

#include <utility>
#include <vector>

namespace vq::Settings {

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue);
void SaveSetting(const QString& section, const QString& key, const QString& value);
// Several keys of one section (key, value), written to the store at once.
void SaveSettings(const QString& section, const std::vector<std::pair<QString, QString>>& values);
void DeleteSetting(const QString& section, const QString& key);
// Tests point the store at a folder of their own.
void SetLocation(const QString& folder);

} // namespace vq::Settings
