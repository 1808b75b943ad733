#pragma once

#include <QObject>
#include <QString>

// The version the update check last recorded and the day it last ran, in
// "updateConfig.ini" of the settings folder, so the check runs once a day.
class VersionInfo : public QObject
{
    Q_OBJECT

public:
    explicit VersionInfo(QObject *parent = nullptr);

    static QString today();
    QString version() const;
    QString date() const;
    bool isCheckDue() const;
    // Both answer whether the value reached the file.
    bool setVersion(const QString &version);
    bool setDate(const QString &date);

    static QString filePath();

private:
    QString read(const QString &key, const QString &whenMissing) const;
    bool write(const QString &key, const QString &value);
};
