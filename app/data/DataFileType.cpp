/*
 * Sorts a data file into text, compound-file workbook or zip package by looking only at its first
 * headerSize bytes. A file that can't be opened, or is shorter than that, counts as text.
 * hasWorkbookSignature is a looser check on any leading bytes.
 */
#include "DataFileType.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

namespace {

constexpr int headerSize = 512;
constexpr int byteOrderOffset = 28;

const QByteArray &compoundFileSignature()
{
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    return signature;
}

bool isCompoundFile(const QByteArray &header)
{
    if (!header.startsWith(compoundFileSignature()))
        return false;
    // The header is known to hold headerSize bytes here, so this 16-bit read past the signature
    // stays inside it.
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData() + byteOrderOffset);
    return qFromLittleEndian<quint16>(bytes) == 0xFFFE;
}

bool isZipPackage(const QByteArray &header)
{
    if (!header.startsWith("PK"))
        return false;
    static const char *const partNames[] = {"docProps/app.xml", "[Content_Types].xml", "docProps/core.xml",
                                            ".xml"};
    // The part names are searched for anywhere in the first headerSize bytes, not only at entry
    // boundaries.
    for (const char *name : partNames) {
        if (header.contains(name))
            return true;
    }
    static const QByteArray storedEntry("\x50\x4B\x03\x04\x0A\x00\x00\x00", 8);
    return header.startsWith(storedEntry);
}

} // namespace

int detectDataFileType(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DetectedText;
    const QByteArray header = file.read(headerSize);
    if (header.size() < headerSize)
        return DetectedText;
    if (isCompoundFile(header))
        return DetectedCompoundFile;
    return isZipPackage(header) ? DetectedZipPackage : DetectedText;
}

bool hasWorkbookSignature(const QByteArray &start)
{
    static const QByteArray zipEntry("PK\x03\x04", 4);
    return start.startsWith(zipEntry) || start.startsWith(compoundFileSignature());
}
