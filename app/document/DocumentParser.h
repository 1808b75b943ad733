#pragma once

#include <QDomDocument>
#include <QPair>
#include <QString>
#include <QVariant>

// Opens a parsed label document in a new design tab: picks the reader by the
// document's version, fills the paper, ties the label to its data source and
// rebuilds the items. GUI thread only.
class DocumentParser
{
public:
    // Meta key set only by the local-file entry point: such a document may load
    // the data file it names.
    static constexpr const char *kLocalFileKey = "localFile";

    // True when at least one label was opened.
    static bool parseXmlDocument(QDomDocument document, const QVariant &meta);

    // The resolutions (dpi, fontdpi) a document of that root is laid out at;
    // version is set to the version that decides its reader.
    static QPair<double, double> dpiPair(const QDomElement &root, QString &version);
    static bool isVersion2(const QString &version);
    // The data file a label may load: only for a document opened from a local
    // file, and only an existing regular file (never a FIFO, device or folder).
    static bool mayLoadDataFile(const QString &path, bool localDocument);
};
