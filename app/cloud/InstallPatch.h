#pragma once

#include <QObject>
#include <QString>

// Starting a downloaded installer. Packages here belong to the system's package
// manager and its signed repositories, so nothing downloaded is ever run.
class InstallPatch : public QObject
{
    Q_OBJECT

public:
    explicit InstallPatch(QObject *parent = nullptr);

    // 0 when the installer was opened, -1 otherwise: always -1, logged.
    int fullInstall(const QString &filePath);
};
