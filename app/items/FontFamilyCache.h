#pragma once

#include <QString>

// Whether a font family is installed, asked of the font database once per
// family: the database builds its whole family list on every question, and a
// print job asks for every text of every label. Fonts added or removed while
// the program runs empty the cache.
class FontFamilyCache
{
public:
    static bool isInstalled(const QString &family);
    // The family when installed, else the fallback.
    static QString installedOr(const QString &family, const QString &fallback);
};
