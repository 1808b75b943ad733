/*
 * Turns a parsed label document, plus the origin map its caller passes, into open design tabs.
 * parseXmlDocument reads the origin into a DocumentMeta and takes the version and layout
 * resolutions from the root. It refuses version 1.0 and over-nested groups, and hands version 2
 * documents to Version2Reader. Every other version goes through readCurrentDocument, which builds
 * one PaperProperty and then opens a tab per labelobjects element from a copy of it. Each tab is
 * bound as a shared label, whose database is fetched from the cloud, or as a plain one, whose data
 * file is requested or loaded, before IOManager rebuilds its items.
 */
#include "DocumentParser.h"

#include "DatabaseManager.h"
#include "DocumentValue.h"
#include "DrawObjectReader.h"
#include "FileItemData.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "Log.h"
#include "MainWidget.h"
#include "NetworkServer.h"
#include "PaperAttributeReader.h"
#include "PaperItem.h"
#include "PathHelpers.h"
#include "ShareFieldProperty.h"
#include "UnitConversion.h"
#include "Version2Reader.h"

#include <QDomElement>
#include <QStringList>
#include <QVariantMap>

// Every message from this file is logged under the name IOManager::parseXmlDocument, together with
// the line it comes from.
#define LOG_PARSE(level, ...)                                                                                 \
    writeLog(TESSRA_LOG_MODULE, (level), "IOManager::parseXmlDocument", __LINE__, __VA_ARGS__)

namespace {

// Matched as whole texts only, so "2.0.4" or "2" is not in the list and goes to the current
// reader.
const QStringList kVersion2Texts = {"2.0", "2.0.0", "2.0.1", "2.0.2", "2.0.3"};

// What the caller tells of the document's origin.
struct DocumentMeta
{
    int docType = 0;
    QString fileName;
    QString id;
    QString fatherId;
    QString dbId;
    QString bgurl;
    QString keyword;
    // Stays -1 when the map has no projectId; isShared counts only a value above 0.
    int projectId = -1;
    int authority = 0;
    int shareType = 0;
    QString dbName;
    QString dbUrl;
    QString dbExt;
    QString dbHashValue;
    // Set only from kLocalFileKey. When the key is absent it reads as false, and mayLoadDataFile
    // then loads nothing.
    bool localFile = false;

    // A project above 0 or any keyword makes the label shared; for example, projectId 0 with
    // keyword "x" is shared.
    bool isShared() const { return projectId > 0 || !keyword.isEmpty(); }
};

int intOf(const QVariantMap &map, const char *key, int absent)
{
    // absent is returned only when the key is missing; a present value that is not a number reads
    // as 0 through QVariant::toInt.
    const QVariant value = map.value(QLatin1String(key));
    return value.isValid() ? value.toInt() : absent;
}

QString textOf(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

DocumentMeta readMeta(const QVariantMap &map)
{
    // A key the map lacks gives 0, -1 for projectId, the empty text, or false.
    DocumentMeta meta;
    meta.docType = intOf(map, "docType", 0);
    meta.fileName = textOf(map, "fileName");
    meta.id = textOf(map, "id");
    meta.fatherId = textOf(map, "fatherId");
    meta.dbId = textOf(map, "dbId");
    meta.bgurl = textOf(map, "bgurl");
    meta.keyword = textOf(map, "keyword");
    meta.projectId = intOf(map, "projectId", -1);
    meta.authority = intOf(map, "authority", 0);
    meta.shareType = intOf(map, "shareType", 0);
    meta.dbName = textOf(map, "dbName");
    meta.dbUrl = textOf(map, "dbUrl");
    meta.dbExt = textOf(map, "dbExt");
    meta.dbHashValue = textOf(map, "dbHashValue");
    meta.localFile = map.value(QLatin1String(DocumentParser::kLocalFileKey)).toBool();
    return meta;
}

// "%03d.%03d.%03d" of a three-part version, parts that do not read as 0.
QString paddedVersion(const QStringList &parts)
{
    QString padded;
    for (const QString &part : parts) {
        if (!padded.isEmpty())
            padded += QLatin1Char('.');
        // Each part is padded to three digits so the joined texts compare in version order:
        // "3.0.9" gives "003.000.009", which sorts before "003.001.002".
        padded += QStringLiteral("%1").arg(part.toInt(), 3, 10, QLatin1Char('0'));
    }
    return padded;
}

GraphicsScene *createTab(const PaperProperty &paper, const DocumentMeta &meta)
{
    // Without the main widget no tab can exist, and the null result stops the caller.
    if (!mainWidgetInstance)
        return nullptr;
    return mainWidgetInstance->createLabelTab(true, paper, meta.docType, meta.fileName, meta.id, meta.fatherId);
}

void requestFileDetail(const QString &id)
{
    if (mainWidgetInstance)
        mainWidgetInstance->getFileDetail(id, 2);
}

// A plain label: its cloud data file is checked, its local one registered.
void bindPlainLabel(GraphicsScene *scene, const PaperProperty &paper, const DocumentMeta &meta)
{
    PaperItem *paperItem = scene->getPaperItem();
    // The paper's own excelid takes precedence. The origin's dbId is used, and stored on the paper
    // item, only when the paper names none.
    if (!paper.excelid.isEmpty()) {
        requestFileDetail(paper.excelid);
    } else if (!meta.dbId.isEmpty()) {
        if (paperItem)
            paperItem->setProperty("excelid", meta.dbId);
        LOG_PARSE(LogLevel::Trace, "filename = %s, detail excelId = %s", qUtf8Printable(meta.fileName),
                  qUtf8Printable(meta.dbId));
        requestFileDetail(meta.dbId);
    }
    // A data file is loaded only when the paper names one and the origin gives a label id, and
    // then only if mayLoadDataFile agrees, so a document whose origin lacks the local-file flag
    // loads nothing.
    if (paper.databasefile.isEmpty() || meta.id.isEmpty())
        return;
    if (!DocumentParser::mayLoadDataFile(paper.databasefile, meta.localFile)) {
        LOG_PARSE(LogLevel::Trace, "data file not loaded: %s", qUtf8Printable(paper.databasefile));
        return;
    }
    DatabaseManager::instance()->loadDbFileFromDdlSlot(scene->getDataFileKey(), paper.databasefile, 0, true,
                                                       QStringLiteral(","));
}

void downloadSharedDatabase(const DocumentMeta &meta)
{
    // The request carries the label id as linkedId, which ties the downloaded database to the
    // label that asked for it.
    FileItemData item;
    item.id = meta.dbId;
    item.name = meta.dbName;
    item.fileUrl = meta.dbUrl;
    item.extension = meta.dbExt;
    item.hashValue = meta.dbHashValue;
    item.kind = FileType::CloudDatabase;
    item.linkedId = meta.id;
    NetworkServer::getInstance()->getCloudFileRequest(QVariant::fromValue(item));
}

GraphicsScene *openSharedLabel(PaperProperty &paper, const DocumentMeta &meta)
{
    paper.excelid = meta.dbId;
    // A shared label takes its data from the share alone: with no dbId, every path, link and hash
    // the document carried is dropped, so the label binds to nothing.
    if (meta.dbId.isEmpty()) {
        paper.databasefile.clear();
        paper.excelurl.clear();
        paper.excelhash.clear();
        paper.excelpath.clear();
    }
    GraphicsScene *scene = createTab(paper, meta);
    if (!scene)
        return nullptr;
    if (PaperItem *paperItem = scene->getPaperItem()) {
        paperItem->setProperty("keyword", meta.keyword);
        if (!meta.dbId.isEmpty())
            paperItem->setProperty("shareDb", meta.dbId);
        // projectId is always set, even when it is -1; shareType and authority are set only when
        // above 0, otherwise the paper item keeps its own value.
        paperItem->setProperty("projectId", meta.projectId);
        if (meta.shareType > 0)
            paperItem->setProperty("shareType", meta.shareType);
        if (meta.authority > 0)
            paperItem->setProperty("authority", meta.authority);
    }
    // The download starts only after the tab exists, so the paper item already holds shareDb.
    if (!meta.dbId.isEmpty())
        downloadSharedDatabase(meta);
    return scene;
}

// One "labelobjects" element: a tab of its own with its items.
GraphicsScene *openLabel(const QDomElement &labelObjects, PaperProperty paper, const QString &normalisedSource,
                         const DocumentMeta &meta)
{
    // The labelobjects datasource is used only when the paper gave no path and no excelid. paper
    // is a copy, so this change reaches this label's tab alone.
    if (normalisedSource.isEmpty() && paper.excelid.isEmpty())
        paper.databasefile = labelObjects.attribute(QStringLiteral("datasource"));
    GraphicsScene *scene = nullptr;
    if (meta.isShared()) {
        scene = openSharedLabel(paper, meta);
    } else {
        LOG_PARSE(LogLevel::Trace, "filename = %s, read ddl excelId = %s", qUtf8Printable(meta.fileName),
                  qUtf8Printable(paper.excelid));
        scene = createTab(paper, meta);
        if (scene)
            bindPlainLabel(scene, paper, meta);
    }
    if (!scene)
        return nullptr;
    // Items are rebuilt only after the tab is bound, using the origin's authority.
    IOManager::instance()->parseDrawObjects(labelObjects, scene->getPaperItem(), paper.version, paper.source,
                                            paper.dpi, true, meta.authority);
    return scene;
}

PaperProperty readPaper(const QDomElement &element, const QString &version, const QString &source,
                        QPair<double, double> dpi, QString &normalisedSource)
{
    PaperProperty paper;
    PaperAttributeReader::parsePaperAttributes(element, paper);
    // The zoom is fitted to the window and the printer resolution is the
    // printer's, whatever the document says.
    paper.printerdpi = PaperProperty().printerdpi;
    paper.version = version;
    paper.source = source;
    paper.dpi = dpi.first;
    paper.fontdpi = dpi.second;
    if (mainWidgetInstance)
        paper.zoomfactor = mainWidgetInstance->getFitZoomFactor(paper.w, paper.h, paper.rotate, paper.dpi);
    normalisedSource = PaperAttributeReader::dataSourcePath(element.attribute(QStringLiteral("datasource")));
    // databasefile keeps the normalised source only when it contains a '/'. A bare file name
    // leaves it empty, so openLabel can fall back to the labelobjects attribute.
    paper.databasefile = normalisedSource.contains(QLatin1Char('/')) ? normalisedSource : QString();
    return paper;
}

bool readCurrentDocument(const QDomElement &root, const QString &version, QPair<double, double> dpi,
                         const DocumentMeta &meta)
{
    const QDomElement paperElement = root.firstChildElement(QStringLiteral("paper"));
    QString normalisedSource;
    PaperProperty paper =
        readPaper(paperElement, version, root.attribute(QStringLiteral("source")), dpi, normalisedSource);
    // A background link from the origin overrides the document's own.
    if (!meta.bgurl.isEmpty())
        paper.bgurl = meta.bgurl;

    ShareFieldProperty fields;
    // Stays -1 until a sharedfields element is parsed; only the last such element's result counts.
    int fieldsResult = -1;
    GraphicsScene *scene = nullptr;
    // Each labelobjects child opens its own tab, and scene keeps the last one. A tab that fails to
    // open ends the walk, and the result is false even if earlier tabs opened.
    for (QDomNode node = paperElement.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QString name = node.nodeName();
        if (name == QLatin1String("labelobjects")) {
            scene = openLabel(node.toElement(), paper, normalisedSource, meta);
            if (!scene)
                break;
        } else if (name == QLatin1String("sharedfields")) {
            fieldsResult = IOManager::instance()->parseShareFieldProperty(node, paper.version, paper.source, fields);
        }
    }
    if (!scene) {
        // Also reached when the paper has no labelobjects child at all.
        LOG_PARSE(LogLevel::Error, "NULL == scene");
        return false;
    }
    // Shared fields attach after the walk, wherever the document put them.
    if (fieldsResult == 0 && scene->getPaperItem())
        scene->getPaperItem()->setProperty("sharefieldlist", QVariant::fromValue(fields));
    return true;
}

} // namespace

QPair<double, double> DocumentParser::dpiPair(const QDomElement &root, QString &version)
{
    // A root with no lowercase version is laid out at 102 dpi with 96 for fonts, and version takes
    // the capitalised attribute instead.
    version = root.attribute(QStringLiteral("version"));
    if (version.isEmpty()) {
        version = root.attribute(QStringLiteral("Version"));
        return {102.0, 96.0};
    }
    const double screen = UnitConversion::getSystemDpi();
    const QStringList parts = version.split(QLatin1Char('.'));
    // A version that does not have three parts uses the screen dpi for both values. A three-part
    // version older than 3.1.2 goes back to 102 and 96: "3.1.1" does, "3.1.2" does not.
    if (parts.size() != 3)
        return {screen, screen};
    const QString oldest = paddedVersion(QStringList{"3", "1", "2"});
    if (paddedVersion(parts) < oldest)
        return {102.0, 96.0};
    return {screen, screen};
}

bool DocumentParser::isVersion2(const QString &version)
{
    return kVersion2Texts.contains(version);
}

bool DocumentParser::mayLoadDataFile(const QString &path, bool localDocument)
{
    // Both conditions must hold, so a local document naming a missing path, or any non-local
    // document, loads nothing.
    return localDocument && isRegularFile(path);
}

// Groups nested past the readers' bound make the whole document unreadable,
// before any tab is made for it.
static bool labelsAreReadable(const QDomElement &root)
{
    const QDomElement paper = root.firstChildElement(QStringLiteral("paper"));
    // Only labelobjects directly under the first paper element are checked, which are the ones
    // readCurrentDocument walks.
    for (QDomElement label = paper.firstChildElement(QStringLiteral("labelobjects")); !label.isNull();
         label = label.nextSiblingElement(QStringLiteral("labelobjects")))
        if (!DrawObjectReader::nestingIsReadable(label))
            return false;
    return true;
}

bool DocumentParser::parseXmlDocument(QDomDocument document, const QVariant &meta)
{
    const QVariantMap map = meta.toMap();
    // A meta that is null, or is not a non-empty map, opens nothing.
    if (meta.isNull() || map.isEmpty())
        return false;
    const DocumentMeta origin = readMeta(map);
    // A root that is not Tessra comes back null: its version reads as empty and its paper has no
    // children, so the call ends as false.
    const QDomElement root = document.firstChildElement(QStringLiteral("Tessra"));
    QString version;
    const QPair<double, double> dpi = dpiPair(root, version);
    // Version 1.0 is refused before any tab is made.
    if (version == QLatin1String("1.0"))
        return false;
    if (!labelsAreReadable(root)) {
        LOG_PARSE(LogLevel::Error, "Invalid TSR file.");
        return false;
    }
    // Version 2 documents get only the origin's type, name, id and father id. Sharing, data
    // binding and the local-file flag are not passed on.
    if (isVersion2(version))
        return Version2Reader::read(root, version, root.attribute(QStringLiteral("source")), dpi,
                                    {origin.docType, origin.fileName, origin.id, origin.fatherId});
    // A paper with no child nodes, or no paper element at all, opens nothing.
    if (!root.firstChildElement(QStringLiteral("paper")).hasChildNodes()) {
        LOG_PARSE(LogLevel::Error, "NULL == scene");
        return false;
    }
    return readCurrentDocument(root, version, dpi, origin);
}
