#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment of a test's child run as another user (setpriv): every
// folder it writes to lies in home, which that user can enter, and it draws
// offscreen.
inline QProcessEnvironment childEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_CACHE_HOME", home + "/cache");
    environment.insert("TESSRA_PROGRAM_DIR", home);
    environment.remove("XDG_RUNTIME_DIR");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}
