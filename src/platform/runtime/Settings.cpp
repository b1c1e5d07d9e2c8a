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
    QSettings s = Store();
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
