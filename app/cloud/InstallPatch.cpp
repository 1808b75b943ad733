/*
 * Refuses every installer: fullInstall only logs the given path and returns -1.
 */
#include "InstallPatch.h"

#include "Log.h"

InstallPatch::InstallPatch(QObject *parent) : QObject(parent) {}

int InstallPatch::fullInstall(const QString &filePath)
{
    LOG_ERROR("Refused to run %s: updates come from the system's package manager", qUtf8Printable(filePath));
    return -1;
}
