#pragma once

#include <QByteArray>
#include <QString>

// What a data file holds, as told by its first 512 bytes; files shorter than that
// are always read as text.
enum DetectedFileType
{
    DetectedText = 0,
    DetectedCompoundFile = 1, // OLE2: an .xls workbook
    DetectedZipPackage = 2    // a zip with .xlsx parts
};

int detectDataFileType(const QString &path);

// Whether the bytes begin as a workbook file does (a zip entry or an OLE2
// compound file), whether or not the rest of it can be read.
bool hasWorkbookSignature(const QByteArray &start);
