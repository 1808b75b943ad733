#pragma once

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
