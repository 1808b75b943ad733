#pragma once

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

    // False when the file is no zip package or holds no workbook part.
    bool open();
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

    bool readPart(const QString &part, const std::function<void(QIODevice *)> &reader);
    // Target of each relationship of a part, by relationship id, and by type.
    bool readRelationships(const QString &part, QHash<QString, QString> &byId, QHash<QString, QString> &byType);
    bool readWorkbook(const QString &part);
    void readSharedStrings(QIODevice *device);

    QString m_path;
    std::unique_ptr<QuaZip> m_zip;
    QList<Sheet> m_sheets;
    QStringList m_sharedStrings;
    XlsxStyles m_styles;
    bool m_date1904 = false;
};
