#pragma once

#include <QDomElement>
#include <QPair>
#include <QString>

// Where a document came from, as its design tab is told.
struct LabelTabOrigin
{
    int docType = 0;
    QString fileName;
    QString id;
    QString fatherId;
};

// Documents of versions 2.0 to 2.0.3: an older layout whose items keep their
// lengths in scene pixels and their segment settings on the item element. It
// opens the tab and builds each item straight from its element; no cloud,
// data-source or shared-field handling applies.
class Version2Reader
{
public:
    // dpi is (dpi, fontdpi). False only when no tab could be created.
    static bool read(const QDomElement &root, const QString &version, const QString &source,
                     QPair<double, double> dpi, const LabelTabOrigin &origin);
};
