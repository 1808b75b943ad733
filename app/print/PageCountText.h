#pragma once

#include <QString>

// The page counter under a preview: the translated "Total", the count and the
// translated "Page". A language written with spaces gets one between the
// words ("Total 3 Page"); Chinese runs on without ("共3页").
class PageCountText
{
public:
    static QString of(const QString &total, int count, const QString &page);

private:
    static QString joined(const QString &left, const QString &right);
    static bool runsOn(QChar character);
};
