#pragma once

#include <QString>

// What the update prompt shows of a new version.
struct UpdateInfo
{
    static constexpr int Compulsory = 3;

    QString detail; // release notes, lines separated by "\n"
    QString version;
    QString url;
    int type = 0;
};
