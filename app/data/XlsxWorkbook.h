#pragma once

#include "XlsxSharedStrings.h"
#include "XlsxSheetReader.h"
#include "XlsxStyles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QuaZip;

// An .xlsx workbook read from its package: the sheets in workbook order, the
// shared strings and the number formats. Sheets are streamed on request.
class XlsxWorkbook
{
public:
    explicit XlsxWorkbook(const QString &path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    // Uncompressed bytes read from one part at most: sheets and shared
    // strings, and the small parts that describe the workbook.
    static constexpr qint64 dataPartLimit = qint64(128) << 20;
    static constexpr qint64 describingPartLimit = qint64(32) << 20;

    // False when the file is no zip package or holds no workbook part.
    bool open();
    // Why the last open or sheet read failed, "" when it did not.
    QString error() const { return m_error; }
    QStringList sheetNames() const;
    int sheetCount() const { return int(m_sheets.size()); }
    // False for an index without a sheet or a sheet part that cannot be read.
    bool readSheet(int index, int rowLimit, int columnLimit, const std::function<bool()> &stop,
                   XlsxSheetReader::Cells &out);

private:
    struct Sheet
    {
        QString name;
        QString part;
    };

    // Reads a part through a bounded device; reader answers the XML error, or
    // "" when the part was read. False (with the error kept) when it failed.
    bool readPart(const QString &part, qint64 byteLimit, const std::function<QString(QIODevice *)> &reader);
    // Target of each relationship of a part, by relationship id, and by type.
    bool readRelationships(const QString &part, QHash<QString, QString> &byId, QHash<QString, QString> &byType);
    bool readWorkbook(const QString &part);

    QString m_path;
    std::unique_ptr<QuaZip> m_zip;
    QList<Sheet> m_sheets;
    QString m_sharedStringsPart;
    XlsxSharedStrings m_sharedStrings;
    QString m_error;
    XlsxStyles m_styles;
    bool m_date1904 = false;
};
