#pragma once

#include "AppContextLoader.h"
#include "IApplicationContext.h"

#include <QFile>
#include <QString>

// Whether the library of that file name from the program's folder is mapped
// into this process right now.
inline bool libraryMapped(const char *fileName)
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(QByteArray(TESSRA_BIN_DIR "/") + fileName);
}

// A context from a freshly loaded VCore: whatever an earlier test loaded or
// cached is gone.
inline IApplicationContext *freshContext()
{
    AppContextLoader *holder = AppContextLoader::instance();
    holder->unload();
    holder->load();
    return holder->context();
}
