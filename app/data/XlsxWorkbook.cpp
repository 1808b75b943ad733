/*
 * Opens an .xlsx zip package and reads the parts that describe it. The package relationships lead
 * to the workbook part, whose own relationships map each sheet's relationship id to its part and
 * name the shared strings and styles parts. open must succeed before readSheet: it fills the sheet
 * list, the 1904 date flag, the styles and the shared strings part name. Each part is read through
 * readPart, which caps its uncompressed size and turns device, XML and checksum failures into
 * m_error, the one reason kept for the caller.
 */
#include "XlsxWorkbook.h"

#include "BoundedReadDevice.h"
#include "ParserMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// "xl/workbook.xml" keeps its relationships in "xl/_rels/workbook.xml.rels".
QString relationshipsPart(const QString &part)
{
    // Without a slash, slash is -1, so "workbook.xml" gives "_rels/workbook.xml.rels".
    const int slash = part.lastIndexOf('/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// A target with a leading slash is relative to the package root; any other target is relative to
// sourcePart's folder. "worksheets/sheet1.xml" from "xl/workbook.xml" gives
// "xl/worksheets/sheet1.xml", and cleanPath folds ".." steps. An empty sourcePart, used for the
// package's own relationships, leaves the target as it is.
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
    // A type ending in "/styles" gives "styles"; a type without a slash is kept whole.
    return type.mid(type.lastIndexOf('/') + 1).toString();
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString &path) : m_path(path) {}

XlsxWorkbook::~XlsxWorkbook()
{
    // m_zip is null when open never got as far as making it.
    if (m_zip && m_zip->isOpen())
        m_zip->close();
}

bool XlsxWorkbook::open()
{
    // Every refusal names its reason: the parsers show it to the user.
    if (m_path.isEmpty()) {
        m_error = QCoreApplication::translate("XlsxWorkbook", "no working copy of the file could be made");
        return false;
    }
    m_zip = std::make_unique<QuaZip>(m_path);
    if (!m_zip->open(QuaZip::mdUnzip)) {
        m_error = ParserMessage::damagedWorkbook();
        return false;
    }
    QHash<QString, QString> byId;
    QHash<QString, QString> byType;
    // The package's own relationships, read from "_rels/.rels"; their failure has already set
    // m_error.
    if (!readRelationships(QString(), byId, byType))
        return false;
    const QString workbook = byType.value(QStringLiteral("officeDocument"));
    if (workbook.isEmpty()) {
        m_error = QCoreApplication::translate("XlsxWorkbook", "the package holds no workbook");
        return false;
    }
    return readWorkbook(workbook);
}

QStringList XlsxWorkbook::sheetNames() const
{
    QStringList names;
    for (const Sheet &sheet : m_sheets)
        names.append(sheet.name);
    return names;
}

bool XlsxWorkbook::readPart(const QString &part, qint64 byteLimit,
                            const std::function<QString(QIODevice *)> &reader)
{
    // Part names are matched without regard to case.
    if (!m_zip || !m_zip->setCurrentFile(part, QuaZip::csInsensitive)) {
        m_error = QCoreApplication::translate("XlsxWorkbook", "the part %1 is missing").arg(part);
        return false;
    }
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QCoreApplication::translate("XlsxWorkbook", "the part %1 cannot be opened").arg(part);
        return false;
    }
    // The reader sees the part only through the bounded device, limited to byteLimit bytes.
    BoundedReadDevice device(&file, byteLimit);
    const QString xmlError = reader(&device);
    file.close();
    // The device's own reason comes first: the XML reader only saw the data end.
    QString failure = device.failure().isEmpty() ? xmlError : device.failure();
    // A part read to its end is checked against its checksum on closing.
    if (failure.isEmpty() && file.getZipError() != UNZ_OK)
        failure = QCoreApplication::translate("XlsxWorkbook", "the part is damaged (checksum)");
    if (!failure.isEmpty()) {
        // The part name leads the message, as in "xl/styles.xml: " followed by the reason.
        m_error = QCoreApplication::translate("XlsxWorkbook", "%1: %2").arg(part, failure);
        return false;
    }
    return true;
}

bool XlsxWorkbook::readRelationships(const QString &part, QHash<QString, QString> &byId,
                                     QHash<QString, QString> &byType)
{
    const QString relsPart = part.isEmpty() ? QStringLiteral("_rels/.rels") : relationshipsPart(part);
    // External targets are left out. For an id seen twice the last target wins, and for a type
    // seen twice the first target wins.
    return readPart(relsPart, describingPartLimit, [&](QIODevice *device) {
        QXmlStreamReader xml(device);
        while (!xml.atEnd() && !xml.hasError()) {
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
        return xml.hasError() ? xml.errorString() : QString();
    });
}

bool XlsxWorkbook::readWorkbook(const QString &part)
{
    QHash<QString, QString> byId;
    QHash<QString, QString> byType;
    // Its result is ignored: without relationships byId stays empty, the sheets get empty parts,
    // and readSheet refuses them.
    readRelationships(part, byId, byType);
    m_error.clear(); // a workbook without relationships still names its sheets
    const bool read = readPart(part, describingPartLimit, [&](QIODevice *device) {
        QXmlStreamReader xml(device);
        while (!xml.atEnd() && !xml.hasError()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringRef date1904 = attributes.value("date1904");
                // Only "1" and "true" select the 1904 epoch; any other value, or none, keeps the
                // 1900 one.
                m_date1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                // The relationship id is namespaced; its prefix varies.
                QString id;
                for (const QXmlStreamAttribute &attribute : attributes) {
                    if (attribute.name() == QLatin1String("id"))
                        id = attribute.value().toString();
                }
                // A sheet whose id is not in byId gets an empty part name.
                m_sheets.append({attributes.value("name").toString(), byId.value(id)});
            }
        }
        return xml.hasError() ? xml.errorString() : QString();
    });
    if (!read)
        return false;
    m_sharedStringsPart = byType.value(QStringLiteral("sharedStrings"));
    const QString styles = byType.value(QStringLiteral("styles"));
    // Without a styles part, isDateTime finds no styles, so every number cell reads as a plain
    // number.
    return styles.isEmpty() ||
           readPart(styles, describingPartLimit, [this](QIODevice *device) { return m_styles.read(device); });
}

bool XlsxWorkbook::readSheet(int index, int rowLimit, int columnLimit, const std::function<bool()> &stop,
                             XlsxSheetReader::Cells &out)
{
    if (index < 0 || index >= m_sheets.size() || m_sheets.at(index).part.isEmpty()) {
        m_error = QCoreApplication::translate("XlsxWorkbook", "the workbook has no sheet %1").arg(index + 1);
        return false;
    }
    // Each read asks for the strings anew, from the first; a workbook whose
    // strings part is missing reads its string cells as "".
    if (!m_sharedStringsPart.isEmpty())
        m_sharedStrings.open(m_path, m_sharedStringsPart, dataPartLimit);
    // A new reader for each read, built on the current shared strings, styles and date flag.
    const XlsxSheetReader reader(m_sharedStrings, m_styles, m_date1904);
    // A read that stopped early leaves the rest of the part unread: the
    // zip's check of the whole part does not apply to it.
    return readPart(m_sheets.at(index).part, dataPartLimit, [&](QIODevice *device) {
        if (!reader.read(device, rowLimit, columnLimit, stop, out))
            return out.error;
        if (out.cutAtLimit || out.stopped)
            return QString();
        // Only a sheet read to its end finishes the shared strings, and any error they report
        // becomes the part's failure.
        m_sharedStrings.finish();
        return m_sharedStrings.error();
    });
}
