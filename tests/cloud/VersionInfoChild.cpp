// Runs the version record's setters and prints their answers, so a test can
// run them as a user who cannot write the settings folder.
#include "VersionInfo.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    VersionInfo record;
    const bool version = record.setVersion("9.9.9");
    const bool date = record.setDate(VersionInfo::today());
    std::printf("%d %d\n", version ? 1 : 0, date ? 1 : 0);
    return 0;
}
