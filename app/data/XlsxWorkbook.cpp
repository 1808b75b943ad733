#include "XlsxWorkbook.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// "xl/workbook.xml" keeps its relationships in "xl/_rels/workbook.xml.rels".
QString relationshipsPart(const QString &part)
{
    const int slash = part.lastIndexOf('/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

QString resolveTarget(const QString &sourcePart, const QString &target)
{
    if (target.startsWith('/'))
        return QDir::cleanPath(target.mid(1));
    const int slash = sourcePart.lastIndexOf('/');
    return QDir::cleanPath(sourcePart.left(slash + 1) + target);
}

// The last part of a relationship type, the same in transitional and strict files.
QString typeName(const QStringRef &type)
{
    return type.mid(type.lastIndexOf('/') + 1).toString();
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString &path) : m_path(path) {}

XlsxWorkbook::~XlsxWorkbook()
{
    if (m_zip && m_zip->isOpen())
        m_zip->close();
}

bool XlsxWorkbook::open()
{
    if (m_path.isEmpty())
        return false;
    m_zip = std::make_unique<QuaZip>(m_path);
    if (!m_zip->open(QuaZip::mdUnzip))
        return false;
    QHash<QString, QString> byId;
    QHash<QString, QString> byType;
    if (!readRelationships(QString(), byId, byType))
        return false;
    const QString workbook = byType.value(QStringLiteral("officeDocument"));
    return !workbook.isEmpty() && readWorkbook(workbook);
}

QStringList XlsxWorkbook::sheetNames() const
{
    QStringList names;
    for (const Sheet &sheet : m_sheets)
        names.append(sheet.name);
    return names;
}

bool XlsxWorkbook::readPart(const QString &part, const std::function<void(QIODevice *)> &reader)
{
    if (!m_zip || !m_zip->setCurrentFile(part, QuaZip::csInsensitive))
        return false;
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    reader(&file);
    file.close();
    return file.getZipError() == UNZ_OK;
}

bool XlsxWorkbook::readRelationships(const QString &part, QHash<QString, QString> &byId,
                                     QHash<QString, QString> &byType)
{
    const QString relsPart = part.isEmpty() ? QStringLiteral("_rels/.rels") : relationshipsPart(part);
    bool wellFormed = false;
    const bool read = readPart(relsPart, [&](QIODevice *device) {
        QXmlStreamReader xml(device);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (attributes.value("TargetMode") == QLatin1String("External"))
                continue;
            const QString target = resolveTarget(part, attributes.value("Target").toString());
            byId.insert(attributes.value("Id").toString(), target);
            const QString type = typeName(attributes.value("Type"));
            if (!byType.contains(type))
                byType.insert(type, target);
        }
        wellFormed = !xml.hasError();
    });
    return read && wellFormed;
}

bool XlsxWorkbook::readWorkbook(const QString &part)
{
    QHash<QString, QString> byId;
    QHash<QString, QString> byType;
    readRelationships(part, byId, byType);
    bool wellFormed = false;
    const bool read = readPart(part, [&](QIODevice *device) {
        QXmlStreamReader xml(device);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringRef date1904 = attributes.value("date1904");
                m_date1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                // The relationship id is namespaced; its prefix varies.
                QString id;
                for (const QXmlStreamAttribute &attribute : attributes) {
                    if (attribute.name() == QLatin1String("id"))
                        id = attribute.value().toString();
                }
                m_sheets.append({attributes.value("name").toString(), byId.value(id)});
            }
        }
        wellFormed = !xml.hasError();
    });
    if (!read || !wellFormed)
        return false;
    const QString strings = byType.value(QStringLiteral("sharedStrings"));
    if (!strings.isEmpty())
        readPart(strings, [this](QIODevice *device) { readSharedStrings(device); });
    const QString styles = byType.value(QStringLiteral("styles"));
    if (!styles.isEmpty())
        readPart(styles, [this](QIODevice *device) { m_styles.read(device); });
    return true;
}

void XlsxWorkbook::readSharedStrings(QIODevice *device)
{
    QXmlStreamReader xml(device);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            m_sharedStrings.append(XlsxSheetReader::runText(xml));
    }
}

bool XlsxWorkbook::readSheet(int index, int rowLimit, int columnLimit, const std::function<bool()> &stop,
                             XlsxSheetReader::Cells &out)
{
    if (index < 0 || index >= m_sheets.size() || m_sheets.at(index).part.isEmpty())
        return false;
    const XlsxSheetReader reader(m_sharedStrings, m_styles, m_date1904);
    bool wellFormed = false;
    const bool read = readPart(m_sheets.at(index).part, [&](QIODevice *device) {
        wellFormed = reader.read(device, rowLimit, columnLimit, stop, out);
    });
    // A read that stopped early leaves the rest of the part unread.
    return wellFormed && (read || out.cutAtLimit || out.stopped);
}
