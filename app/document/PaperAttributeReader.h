#pragma once

#include "PaperProperty.h"
#include "ShareFieldProperty.h"

#include <QDomElement>
#include <QDomNode>
#include <QString>

// The label's paper settings and shared fields as a document stores them.
class PaperAttributeReader
{
public:
    // The paper of a whole document text, for callers that only need its
    // settings (data source, cloud file) without opening the label. The
    // resolutions and the zoom factor keep their defaults.
    static PaperProperty parsePaperProperty(const QString &text);
    // Reads a "paper" element into a record the caller prepared; the version,
    // source, resolutions, data file and background picture stay the caller's.
    static void parsePaperAttributes(const QDomElement &paper, PaperProperty &record);
    // 0 and both lists of fields replaced, or -1 and fields untouched when the
    // node is no "sharedfields" or holds no consistent field list.
    static int parseShareFieldProperty(const QDomNode &node, const QString &version, const QString &source,
                                       ShareFieldProperty &fields);

    // The data file of a "datasource" attribute: backslashes become "/", and
    // only an absolute path survives; anything else is "".
    static QString dataSourcePath(const QString &attribute);

    // Brings a damaged paper within what the new-label dialog could make,
    // logging what it changed; every document reader ends with it.
    static void keepInRange(PaperProperty &record);

private:
    static void readSharedAttributes(const QDomElement &paper, PaperProperty &record);
};
