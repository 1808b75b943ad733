#pragma once

#include <QString>
#include <QStringList>

// Where an export writes: the document name becomes a file name inside the
// folder the user chose, and the output type names the files.
class ExportFilePaths
{
public:
    enum Type
    {
        Png = 0,
        Jpg = 1,
        Pdf = 2
    };

    // The name reduced to its base name; empty when that is refused: empty,
    // "." or holding "..", a control character or (on the way) nothing but
    // separators.
    static QString safeBaseName(const QString &name);
    // folder + "/" + the safe name, without extension; empty when the name is
    // refused or the path would not lie directly inside the folder.
    static QString basePath(const QString &folder, const QString &name);
    // The files an export of count labels writes from the base path: one PDF,
    // or base0.png, base1.png, ... (the same with .jpg); none for another type.
    static QStringList targetPaths(const QString &base, int type, int count);
    // The image file of label i (counted from 0).
    static QString imagePath(const QString &base, int type, int index);
    static QString pdfPath(const QString &base);
    // The targets that something already stands at (a file, a folder, ...).
    static QStringList existingTargets(const QStringList &targets);
};
