/*
 * Reads a label's paper settings and its shared-field lists from a DOM into plain records.
 * parsePaperProperty parses a whole document text and takes the version and source from the Tessra
 * root and the settings from its paper child. parsePaperAttributes serves callers that already
 * hold the paper element. Both go through readSharedAttributes, which ends in keepInRange, so
 * every paper read is clamped and logged. parseShareFieldProperty pairs field kinds with names
 * across every fieldlist, and dataSourcePath filters the stored data-file path.
 */
#include "PaperAttributeReader.h"

#include "DocumentCheck.h"
#include "DocumentValue.h"
#include "Log.h"
#include "PaperLimits.h"

#include <QDomDocument>

void PaperAttributeReader::readSharedAttributes(const QDomElement &paper, PaperProperty &record)
{
    // Unlike bgcolor and background below, each of these fields is overwritten by whatever the
    // helper returns, including when the attribute is absent.
    record.w = DocumentValue::realOf(paper, QStringLiteral("w"));
    record.h = DocumentValue::realOf(paper, QStringLiteral("h"));
    record.colcount = DocumentValue::intOf(paper, QStringLiteral("colcount"));
    // Written as a whole number; a fraction reads as 0 like any malformed number.
    record.colspacing = DocumentValue::intOf(paper, QStringLiteral("colspacing"));
    record.horoffset = DocumentValue::realOf(paper, QStringLiteral("horoffset"));
    record.veroffset = DocumentValue::realOf(paper, QStringLiteral("veroffset"));
    record.moreselect = DocumentValue::boolOf(paper, QStringLiteral("moreselect"));
    record.shapeindex = DocumentValue::intOf(paper, QStringLiteral("shapeindex"));
    record.rotate = DocumentValue::truncatedRealOf(paper, QStringLiteral("rotate"));
    record.excelurl = DocumentValue::textOf(paper, QStringLiteral("excelurl"));
    record.excelid = DocumentValue::textOf(paper, QStringLiteral("excelid"));
    record.excelhash = DocumentValue::textOf(paper, QStringLiteral("excelhash"));
    record.excelpath = DocumentValue::textOf(paper, QStringLiteral("excelpath"));
    record.bgurl = DocumentValue::textOf(paper, QStringLiteral("bgurl"));
    record.printerdpi = DocumentValue::intOf(paper, QStringLiteral("printerdpi"));
    // Older documents have no background; the record's colour and picture stay.
    if (paper.hasAttribute(QStringLiteral("bgcolor")))
        record.bgcolor = paper.attribute(QStringLiteral("bgcolor"));
    if (paper.hasAttribute(QStringLiteral("background")))
        record.background = paper.attribute(QStringLiteral("background"));
    // Clamping runs last so that it sees every value just read.
    keepInRange(record);
}

void PaperAttributeReader::keepInRange(PaperProperty &record)
{
    // A damaged or hostile document must not size the label beyond what the
    // new-label dialog could have made; the dialog's boxes would clamp alike.
    const QStringList clamped = PaperLimits::clamp(record);
    // When clamp returns an empty list, nothing changed and nothing is logged.
    if (!clamped.isEmpty())
        LOG_ERROR("paper settings out of range, kept within: %s", qUtf8Printable(clamped.join(", ")));
}

PaperProperty PaperAttributeReader::parsePaperProperty(const QString &text)
{
    PaperProperty record;
    QDomDocument document;
    // A text that fails to parse yields a default-constructed record plus a log line, with no
    // other failure signal.
    if (!DocumentCheck::parse(text, document)) {
        LOG_ERROR("文件网络文件读取失败");
        return record;
    }
    // A missing root or paper gives null elements, whose attributes read as empty. The record is
    // still filled from them and still clamped.
    const QDomElement root = document.firstChildElement(QStringLiteral("Tessra"));
    const QDomElement paper = root.firstChildElement(QStringLiteral("paper"));
    record.version = root.attribute(QStringLiteral("version"));
    record.source = root.attribute(QStringLiteral("source"));
    readSharedAttributes(paper, record);
    // The datasource attribute is read straight from the paper element and passed through the
    // absolute-path filter.
    record.databasefile = dataSourcePath(paper.attribute(QStringLiteral("datasource")));
    return record;
}

void PaperAttributeReader::parsePaperAttributes(const QDomElement &paper, PaperProperty &record)
{
    readSharedAttributes(paper, record);
    record.zoomfactor = DocumentValue::realOf(paper, QStringLiteral("zoomfactor"));
}

int PaperAttributeReader::parseShareFieldProperty(const QDomNode &node, const QString &version,
                                                  const QString &source, ShareFieldProperty &fields)
{
    LOG_TRACE("version = %s, source = %s", qUtf8Printable(version), qUtf8Printable(source));
    QStringList names;
    QList<int> kinds;
    // Any other node leaves both lists empty, which the check below turns into -1.
    if (node.nodeName() == QLatin1String("sharedfields")) {
        for (QDomElement list = node.firstChildElement(QStringLiteral("fieldlist")); !list.isNull();
             list = list.nextSiblingElement(QStringLiteral("fieldlist"))) {
            for (QDomElement field = list.firstChildElement(QStringLiteral("field")); !field.isNull();
                 field = field.nextSiblingElement(QStringLiteral("field"))) {
                kinds << DocumentValue::intOf(field, QStringLiteral("datasource"));
                names << DocumentValue::textOf(field, QStringLiteral("fieldname"));
            }
        }
    }
    // Each pass appends one kind and one name together, so entry i of kinds belongs to entry i of
    // names. An empty result leaves the caller's fields as they were.
    if (kinds.isEmpty() || kinds.size() != names.size()) {
        LOG_TRACE("There are no Shared fields.");
        return -1;
    }
    fields.names = names;
    fields.kinds = kinds;
    return 0;
}

QString PaperAttributeReader::dataSourcePath(const QString &attribute)
{
    QString path = attribute;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A POSIX absolute path, or the drive form ("D:/labels/data.xlsx") of
    // documents made on Windows, which keeps naming the file it was bound to.
    const bool posixAbsolute = path.startsWith(QLatin1Char('/'));
    // C:\labels\a.xlsx becomes C:/labels/a.xlsx and passes this test. A bare data.xlsx has neither
    // a colon nor a slash and yields an empty string.
    const bool driveAbsolute = path.contains(QLatin1Char(':')) && path.contains(QLatin1Char('/'));
    return (posixAbsolute || driveAbsolute) ? path : QString();
}
