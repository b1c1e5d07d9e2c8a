/*
 * Reads and writes string settings in an INI store through QSettings, each addressed as
 * "section/key". Every call opens its own store through Store(), so a folder given to SetLocation
 * applies from the next call on. Each write is synced before its call returns.
 */
#include "platform/runtime/Settings.h"

#include "platform/runtime/App.h"

#include <QSettings>

namespace vq::Settings {

namespace {
QString& Location()
{
    static QString folder;
    return folder;
}

QSettings Store()
{
    // An empty folder, which is the case until SetLocation gives one, falls back to the per-user
    // INI location named after App::Title().
    if (!Location().isEmpty())
        return QSettings(Location() + "/" + App::Title() + ".ini", QSettings::IniFormat);
    return QSettings(QSettings::IniFormat, QSettings::UserScope, App::Title(), App::Title());
}
} // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    return Store().value(section + "/" + key, defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    SaveSettings(section, {{key, value}});
}

void SaveSettings(const QString& section, const std::vector<std::pair<QString, QString>>& values)
{
    QSettings s = Store();
    for (const auto& [key, value] : values)
        s.setValue(section + "/" + key, value);
    s.sync();
}

void DeleteSetting(const QString& section, const QString& key)
{
    QSettings s = Store();
    s.remove(section + "/" + key);
    s.sync();
}

void SetLocation(const QString& folder) { Location() = folder; }

} // namespace vq::Settings
