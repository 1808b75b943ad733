/*
 * Keeps the update check's recorded version and last-check day in the "UPDATE" group of an ini
 * file under the application data path. Each read and each write opens the file anew through
 * QSettings.
 */
#include "VersionInfo.h"

#include "Log.h"
#include "PathHelpers.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString NeverChecked = QStringLiteral("2019-10-19");
} // namespace

VersionInfo::VersionInfo(QObject *parent) : QObject(parent) {}

QString VersionInfo::filePath()
{
    return appDataPath() + QStringLiteral("/updateConfig.ini");
}

QString VersionInfo::today()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
}

QString VersionInfo::read(const QString &key, const QString &whenMissing) const
{
    // Only a missing file gives whenMissing; a file without the key gives an empty string.
    if (!QFileInfo::exists(filePath()))
        return whenMissing;
    QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("UPDATE/") + key).toString();
}

bool VersionInfo::write(const QString &key, const QString &value)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("UPDATE/") + key, value);
    // Flushing now makes status report the outcome of this write rather than of a later one.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        LOG_ERROR("could not write %s", qUtf8Printable(filePath()));
        return false;
    }
    return true;
}

QString VersionInfo::version() const
{
    return read(QStringLiteral("version"), QString());
}

QString VersionInfo::date() const
{
    return read(QStringLiteral("date"), NeverChecked);
}

bool VersionInfo::isCheckDue() const
{
    // Zero-padded year-month-day text sorts the way days do, so a date of today makes this false
    // and an empty date makes it true.
    return date() < today();
}

bool VersionInfo::setVersion(const QString &version)
{
    return write(QStringLiteral("version"), version);
}

bool VersionInfo::setDate(const QString &date)
{
    return write(QStringLiteral("date"), date);
}
