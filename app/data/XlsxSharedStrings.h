#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class BoundedReadDevice;
class QuaZip;
class QuaZipFile;
class XlsxXmlScanner;

// The shared strings part of an .xlsx workbook, read only as far as the cells
// read so far have asked for: a preview of 50 rows never reads the strings of
// row 20 000. The part is read through a package of its own, so it can stream
// beside the sheet.
class XlsxSharedStrings
{
public:
    XlsxSharedStrings();
    ~XlsxSharedStrings();
    XlsxSharedStrings(const XlsxSharedStrings &) = delete;
    XlsxSharedStrings &operator=(const XlsxSharedStrings &) = delete;

    // Starts reading the part of the package at path; false when it cannot be opened.
    bool open(const QString &path, const QString &part, qint64 byteLimit);
    // The string at index, read up to there when needed; null past the part's end.
    const QString *at(int index);
    // The part turned out damaged or too large; error() says how.
    bool hasError() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    int readCount() const { return int(m_strings.size()); }
    // Reads the part to its end, so its checksum is checked: for a sheet read
    // to its end, whose strings are then all known to be sound.
    void finish();

private:
    bool readNext();
    void close();

    QStringList m_strings;
    std::unique_ptr<QuaZip> m_zip;
    std::unique_ptr<QuaZipFile> m_file;
    std::unique_ptr<BoundedReadDevice> m_device;
    std::unique_ptr<XlsxXmlScanner> m_xml;
    QString m_part;
    QString m_error;
};
