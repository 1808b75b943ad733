/*
 * Holds one shared registry of translated property labels and combo-box choice lists, rebuilt by
 * retranslate. It also owns the property panel, which is created only on the GUI thread and
 * replaced on every showItemsProperty call. For a selection it builds key and value pairs through
 * SelectionKeys and SelectionValues. It keeps the shared-field names and kinds on the current
 * scene's paper item. Its date and time helpers pick the old or current format list by the
 * document's version.
 */
#include "ItemManager.h"

#include "BarcodeTypeManager.h"
#include "CommonHelpers.h"
#include "DateConversion.h"
#include "DateTimeFormats.h"
#include "GraphicsScene.h"
#include "AppWindows.h"
#include "ImageHelper.h"
#include "MainWidget.h"
#include "PanelRecords.h"
#include "PaperItem.h"
#include "SelectionKeys.h"
#include "SelectionValues.h"
#include "ShareFieldProperty.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTime>
#include <cmath>

namespace {

// Pairs a property key with its untranslated label; buildLabels passes the label through tr.
struct KeyLabel
{
    const char *key;
    const char *label;
};

// The label of every property key the panel shows, as passed to translation.
const KeyLabel kLabels[] = {
    {"linetype", QT_TRANSLATE_NOOP("ItemManager", "Type")},
    {"linewidth", QT_TRANSLATE_NOOP("ItemManager", "Width")},
    {"pattern", QT_TRANSLATE_NOOP("ItemManager", "Fill")},
    {"addorsub", QT_TRANSLATE_NOOP("ItemManager", "AddOrSub")},
    {"repeat", QT_TRANSLATE_NOOP("ItemManager", "Repeat")},
    {"interval", QT_TRANSLATE_NOOP("ItemManager", "Interval")},
    {"preview", QT_TRANSLATE_NOOP("ItemManager", "Preview")},
    {"sharefield", QT_TRANSLATE_NOOP("ItemManager", "Shared Field")},
    {"promptname", QT_TRANSLATE_NOOP("ItemManager", "Prompt Name")},
    {"memory", QT_TRANSLATE_NOOP("ItemManager", "Memory")},
    {"dateformat", QT_TRANSLATE_NOOP("ItemManager", "Format")},
    {"year", QT_TRANSLATE_NOOP("ItemManager", "Year Offset")},
    {"month", QT_TRANSLATE_NOOP("ItemManager", "Month Offset")},
    {"day", QT_TRANSLATE_NOOP("ItemManager", "Day Offset")},
    {"timeformat", QT_TRANSLATE_NOOP("ItemManager", "Format")},
    {"hour", QT_TRANSLATE_NOOP("ItemManager", "Hour Offset")},
    {"minute", QT_TRANSLATE_NOOP("ItemManager", "Minute Offset")},
    {"second", QT_TRANSLATE_NOOP("ItemManager", "Second Offset")},
    {"fontfamily", QT_TRANSLATE_NOOP("ItemManager", "Font")},
    {"fontsize", QT_TRANSLATE_NOOP("ItemManager", "Size")},
    {"fontbius", QT_TRANSLATE_NOOP("ItemManager", "Font Style")},
    {"barcodetype", QT_TRANSLATE_NOOP("ItemManager", "BarCode")},
    {"qrcodetype", QT_TRANSLATE_NOOP("ItemManager", "QRCode")},
    {"textalignment", QT_TRANSLATE_NOOP("ItemManager", "Align")},
    {"barcodealignment", QT_TRANSLATE_NOOP("ItemManager", "Align")},
    {"maskcontent", QT_TRANSLATE_NOOP("ItemManager", "Mark Content")},
    {"addbarcode", QT_TRANSLATE_NOOP("ItemManager", "Additional Code")},
    {"addtype", QT_TRANSLATE_NOOP("ItemManager", "Additional Type")},
    {"radius", QT_TRANSLATE_NOOP("ItemManager", "Radius")},
    {"mirrorblack", QT_TRANSLATE_NOOP("ItemManager", "Mirror Black")},
    {"fontletterspacing", QT_TRANSLATE_NOOP("ItemManager", "Char Gap")},
    {"linespacing", QT_TRANSLATE_NOOP("ItemManager", "Line Spacing")},
    {"stretch", QT_TRANSLATE_NOOP("ItemManager", "Stretch")},
    {"textposition", QT_TRANSLATE_NOOP("ItemManager", "Position")},
    {"rect", QT_TRANSLATE_NOOP("ItemManager", "Position Size")},
    {"imagewidget", QT_TRANSLATE_NOOP("ItemManager", "Browse")},
    {"richtextbutton", QT_TRANSLATE_NOOP("ItemManager", "Rich Text")},
    {"fill", QT_TRANSLATE_NOOP("ItemManager", "Tiled")},
    {"lineAngle", QT_TRANSLATE_NOOP("ItemManager", "Line Angle")},
    {"lineLength", QT_TRANSLATE_NOOP("ItemManager", "line Length")},
    {"textoffset", QT_TRANSLATE_NOOP("ItemManager", "Vertical Offset")},
    {"density", QT_TRANSLATE_NOOP("ItemManager", "Density")},
    {"checkcode", QT_TRANSLATE_NOOP("ItemManager", "Check Code")},
    {"bearerbar", QT_TRANSLATE_NOOP("ItemManager", "Bearer Bar")},
    {"thickness", QT_TRANSLATE_NOOP("ItemManager", "Thickness")},
    {"quietzone", QT_TRANSLATE_NOOP("ItemManager", "Quiet Zone")},
    {"tablelinewidth", QT_TRANSLATE_NOOP("ItemManager", "Width")},
    {"row", QT_TRANSLATE_NOOP("ItemManager", "Rows")},
    {"column", QT_TRANSLATE_NOOP("ItemManager", "Columns")},
    {"symbolversion", QT_TRANSLATE_NOOP("ItemManager", "Version")},
    {"level", QT_TRANSLATE_NOOP("ItemManager", "Correct Level")},
    {"encodemode", QT_TRANSLATE_NOOP("ItemManager", "Char Encoding")},
    {"maskcharacter", QT_TRANSLATE_NOOP("ItemManager", "Mark Characters")},
    {"hidelanding", QT_TRANSLATE_NOOP("ItemManager", "Article Landing")},
};

// The keys whose lists the registry keeps, in the order they are stored.
const char *const kListKeys[] = {"linetype", "pattern",   "fontfamily", "fontsize",      "datasourcelist",
                                 "dateformat", "timeformat", "addtype",  "textposition",  "barcodetype",
                                 "density",    "density300dpi", "checkcode", "bearerbar", "thickness",
                                 "quietzone",  "qrcodetype", "symbolversion", "level",     "encodemode"};

const int kFontSizes[] = {3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 56, 72};

// The icons of the line types: property picture paths 18 to 22.
constexpr int kFirstLineTypeIcon = 18;
// Five line types, twenty density steps and forty QR symbol versions.
constexpr int kLineTypeCount = 5;
constexpr int kDotCount = 20;
constexpr int kQrVersionCount = 40;

// Inclusive range as text: numbers(1, 3) gives "1", "2", "3", and from greater than to gives an
// empty list.
QStringList numbers(int from, int to)
{
    QStringList texts;
    for (int n = from; n <= to; ++n)
        texts.append(QString::number(n));
    return texts;
}

// Printer values 12 and 300 get the mil-based density list.
bool isMilResolution(int printerDpi)
{
    return printerDpi == 12 || printerDpi == 300;
}

// With no scene or no paper the result is an empty property, and paperOut receives null.
ShareFieldProperty currentShareFields(PaperItem **paperOut = nullptr)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    if (paperOut)
        *paperOut = paper;
    return paper ? paper->property(kShareFieldListProperty).value<ShareFieldProperty>() : ShareFieldProperty();
}

// Without paper the fields are dropped, so share-field edits need an open scene.
void storeShareFields(PaperItem *paper, const ShareFieldProperty &fields)
{
    if (paper)
        paper->setProperty(kShareFieldListProperty, QVariant::fromValue(fields));
}

// Requires a widget application, not just a core one, and the call must come from the
// application's main thread, because the panel is a widget.
bool onGuiThread()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

// Created on first use under a lock, so concurrent first calls share one instance; it is never
// deleted.
ItemManager *ItemManager::getInstance()
{
    static QMutex mutex;
    static ItemManager *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new ItemManager;
    return instance;
}

ItemManager::ItemManager()
{
    PanelRecords::registerAll();
    retranslate();
    // A panel is a widget: a registry first reached by a print thread starts
    // without one, and the first selection makes it.
    if (onGuiThread())
        m_itemProWidget = new ItemProWidget;
}

ItemProWidget *ItemManager::getItemProWidget() const
{
    // Callers off the GUI thread get null even when a panel exists.
    return onGuiThread() ? m_itemProWidget.data() : nullptr;
}

void ItemManager::refreshPanelValue(const QString &key) const
{
    // Job and export labels are filled on worker threads: the panel is a GUI
    // widget showing a design item, never theirs to refresh.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    if (ItemProWidget *panel = getItemProWidget())
        panel->updatePropertyValue(key, true);
}

void ItemManager::refreshPanelGeometry() const
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    if (ItemProWidget *panel = getItemProWidget())
        panel->scheduleGeometryRefresh();
}

// Labels and lists both pass through tr, so calling this after a language change refreshes every
// text.
void ItemManager::retranslate()
{
    buildLabels();
    buildLists();
}

void ItemManager::buildLabels()
{
    m_labels.clear();
    for (const KeyLabel &entry : kLabels)
        m_labels.insert(QLatin1String(entry.key), tr(entry.label));
}

// When no icons are given, the icon list is padded with blanks to the text count, so index i
// always has an icon entry: "pattern" gets two empty icons.
void ItemManager::storeList(const QString &key, const QStringList &texts, const QStringList &icons)
{
    m_choiceTexts.insert(key, texts);
    QStringList blanks;
    for (int i = 0; i < texts.size(); ++i)
        blanks.append(QString());
    m_choiceIcons.insert(key, icons.isEmpty() ? blanks : icons);
}

void ItemManager::buildLists()
{
    const BarcodeTypeManager *barcodes = &BarcodeTypeManager::getInstance();
    const ImageHelper *images = ImageHelper::instance();
    // The font list is read at build time, so fonts installed later appear only after the next
    // retranslate.
    m_fontFamilies = QFontDatabase().families();
    m_oldDateFormats = DateTimeFormats::oldDateFormats();
    m_oldTimeFormats = DateTimeFormats::oldTimeFormats();

    QStringList lineTypeIcons;
    for (int i = 0; i < kLineTypeCount; ++i)
        lineTypeIcons.append(images->propertyIconPath(kFirstLineTypeIcon + i));
    QStringList fontSizes;
    for (int size : kFontSizes)
        fontSizes.append(QString::number(size));
    QStringList density203;
    QStringList density300;
    for (int n = 1; n <= kDotCount; ++n) {
        // Each step is n dots: n = 4 gives "0.50mm" and, at 300 dpi, n = 3 gives "10.00mil"; both
        // lists end with a "custom" entry, making 21 entries.
        density203.append(QString::number(n * 0.125, 'f', 2) + QLatin1String("mm"));
        density300.append(QString::number(n * 10.0 / 3.0, 'f', 2) + QLatin1String("mil"));
    }
    density203.append(tr("custom"));
    density300.append(tr("custom"));
    // Index 0 is "automatic", so version n sits at index n; n = 1 gives "1(21x21)" and n = 40
    // gives "40(177x177)", since each version adds 4 modules to 17.
    m_symbolVersions = QStringList{tr("automatic")};
    for (int n = 1; n <= kQrVersionCount; ++n)
        m_symbolVersions.append(QStringLiteral("%1(%2x%2)").arg(n).arg(17 + 4 * n));
    m_encodeModes = QStringList{tr("Numeric"), tr("Alphanumeric"), tr("ANSI"), tr("Kanji")};

    // Only linetype and datasourcelist carry icons; every other list leaves its icons empty, and
    // storeList pads them.
    const QMap<QString, QPair<QStringList, QStringList>> lists = {
        {"linetype", {numbers(1, kLineTypeCount), lineTypeIcons}},
        {"pattern", {{tr("No"), tr("Solid")}, {}}},
        {"fontfamily", {m_fontFamilies, {}}},
        {"fontsize", {fontSizes, {}}},
        {"datasourcelist",
         {{tr("Constant"), tr("Database"), tr("Serial"), tr("Date"), tr("Time")},
          {":/pcicon/proWidget/Fixeddata.png", ":/pcicon/proWidget/database.png",
           ":/pcicon/proWidget/serialnumber.png", ":/pcicon/proWidget/date.png", ":/pcicon/proWidget/time.png"}}},
        {"dateformat", {m_oldDateFormats, {}}},
        {"timeformat", {m_oldTimeFormats, {}}},
        {"addtype", {{tr("Two Additional Codes")}, {}}},
        {"textposition", {{tr("Below The BarCode"), tr("Above The BarCode"), tr("No")}, {}}},
        {"barcodetype", {barcodes->getBarcodeNameList(), {}}},
        {"density", {density203, {}}},
        {"density300dpi", {density300, {}}},
        {"checkcode", {{tr("None"), tr("use")}, {}}},
        {"bearerbar", {{tr("None"), tr("Rectangl"), tr("Line")}, {}}},
        {"thickness", {numbers(1, 15), {}}},
        {"quietzone", {numbers(1, 15), {}}},
        {"qrcodetype", {barcodes->getQRCodeNameList(), {}}},
        {"symbolversion", {m_symbolVersions, {}}},
        {"level", {barcodes->getLevelList(), {}}},
        {"encodemode", {m_encodeModes, {}}},
    };
    // Icons are cleared and rebuilt; texts are overwritten key by key, since every stored key is
    // rewritten below.
    m_choiceIcons.clear();
    for (const char *key : kListKeys) {
        // A key missing from the map would get an empty pair, storing empty lists.
        const auto &list = lists.value(QLatin1String(key));
        storeList(QLatin1String(key), list.first, list.second);
    }
}

QString ItemManager::getPropertyName(const QString &key) const
{
    return m_labels.value(key);
}

QStringList ItemManager::getComboBoxTexts(const QString &key) const
{
    return m_choiceTexts.value(key);
}

QStringList ItemManager::getComboBoxIcons(const QString &key) const
{
    return m_choiceIcons.value(key);
}

QStringList ItemManager::getComboBoxTexts(const QString &key, int printerDpi) const
{
    // Only the density key switches lists; any other key is looked up unchanged whatever the
    // resolution.
    const bool mil = key == QLatin1String("density") && isMilResolution(printerDpi);
    return getComboBoxTexts(mil ? QStringLiteral("density300dpi") : key);
}

QStringList ItemManager::getComboBoxIcons(const QString &key, int printerDpi) const
{
    const bool mil = key == QLatin1String("density") && isMilResolution(printerDpi);
    return getComboBoxIcons(mil ? QStringLiteral("density300dpi") : key);
}

QString ItemManager::getFontFamily(int index) const
{
    return m_fontFamilies.value(index);
}

int ItemManager::getFontFamilyIndex(const QString &name) const
{
    // An unknown family name falls back to index 0, the first family.
    return std::max(0, m_fontFamilies.indexOf(name));
}

// An exact name wins; otherwise the first family beginning with the text is used, and an empty
// string is returned when none does.
QString ItemManager::matchFontFamily(const QString &text) const
{
    if (m_fontFamilies.contains(text))
        return text;
    for (const QString &family : m_fontFamilies) {
        if (family.startsWith(text))
            return family;
    }
    return QString();
}

QString ItemManager::getEncodeMode(int index) const
{
    return m_encodeModes.value(index);
}

int ItemManager::getEncodeModeIndex(const QString &text) const
{
    return std::max(0, m_encodeModes.indexOf(text));
}

int ItemManager::getSymbolVersionIndex(const QString &text) const
{
    return std::max(0, m_symbolVersions.indexOf(text));
}

QStringList ItemManager::getDateFormatList()
{
    return DateTimeFormats::currentDateFormats();
}

QStringList ItemManager::getTimeFormatList()
{
    return DateTimeFormats::currentTimeFormats();
}

QString ItemManager::getDateFormat(int index, const QString &version)
{
    // Documents below 3.2.1 index the old list, so the same index can name a different format
    // depending on the document's version.
    const bool old = compareVersion(version, QStringLiteral("3.2.1")) < 0;
    return (old ? DateTimeFormats::oldDateFormats() : DateTimeFormats::currentDateFormats()).value(index);
}

QString ItemManager::getTimeFormat(int index, const QString &version)
{
    const bool old = compareVersion(version, QStringLiteral("3.2.1")) < 0;
    return (old ? DateTimeFormats::oldTimeFormats() : DateTimeFormats::currentTimeFormats()).value(index);
}

QString ItemManager::getOffsetDate(const QString &format, int years, int months, int days)
{
    // Offsets apply as years, then months, then days; Qt clamps a month step to the last valid
    // day, so Jan 31 plus one month lands on Feb 28 or 29 before the days are added.
    const QDate date = QDate::currentDate().addYears(years).addMonths(months).addDays(days);
    return DateConversion::instance()->dateToString(date, format);
}

QString ItemManager::getOffsetTime(const QString &format, int hours, int minutes, int seconds)
{
    // Offsets are folded into seconds: 1 h 30 min 5 s gives 5405, and QTime wraps around midnight.
    const QTime time = QTime::currentTime().addSecs((hours * 60 + minutes) * 60 + seconds);
    return DateConversion::instance()->timeToString(time, format);
}

QString ItemManager::formatDate(const QDate &date, const QString &format)
{
    return DateConversion::instance()->dateToString(date, format);
}

QStringList ItemManager::getCommonClassNames(const QList<QGraphicsItem *> &items) const
{
    return SelectionKeys::commonClassNames(items);
}

QStringList ItemManager::getPropertyKeys(const QStringList &classNames, const QList<QGraphicsItem *> &items) const
{
    return SelectionKeys::propertyKeys(classNames, items);
}

ItemManager::PropertyPairs ItemManager::getPropertyValues(const QList<QGraphicsItem *> &items) const
{
    // An empty selection yields no pairs, so the panel shows no properties.
    if (items.isEmpty())
        return {};
    const QStringList keys = getPropertyKeys(getCommonClassNames(items), items);
    // Values are resolved against the data-source texts and icons and the current shared-field
    // names.
    const SelectionValues values(items, getComboBoxTexts(QStringLiteral("datasourcelist")),
                                 getComboBoxIcons(QStringLiteral("datasourcelist")), getShareFieldNames());
    PropertyPairs pairs;
    for (const QString &key : keys)
        pairs.append(qMakePair(key, values.value(key)));
    return pairs;
}

QStringList ItemManager::getShareFieldNames() const
{
    // Without a scene the list holds one empty name rather than none, so an empty name is found at
    // index 0.
    if (!GraphicsScene::currentScene())
        return QStringList{QString()};
    return currentShareFields().names;
}

// Returns -1 for a name that is absent.
int ItemManager::getShareFieldIndex(const QString &name) const
{
    return getShareFieldNames().indexOf(name);
}

void ItemManager::addShareField(const QString &name, int kind)
{
    // Empty names and negative kinds are ignored; duplicate names are appended without a check.
    if (name.isEmpty() || kind < 0)
        return;
    PaperItem *paper = nullptr;
    ShareFieldProperty fields = currentShareFields(&paper);
    fields.names.append(name);
    // Names and kinds grow together, so a field's kind shares its name's index.
    fields.kinds.append(kind);
    storeShareFields(paper, fields);
}

void ItemManager::removeShareField(const QString &name)
{
    if (name.isEmpty())
        return;
    PaperItem *paper = nullptr;
    ShareFieldProperty fields = currentShareFields(&paper);
    const int i = fields.names.indexOf(name);
    if (i < 0)
        return;
    // The kind is removed only if that index exists, since the kind list may be shorter than the
    // names.
    if (i < fields.kinds.size())
        fields.kinds.removeAt(i);
    fields.names.removeAt(i);
    storeShareFields(paper, fields);
}

void ItemManager::setShareField(const QString &name, int kind, int index)
{
    PaperItem *paper = nullptr;
    ShareFieldProperty fields = currentShareFields(&paper);
    if (index >= fields.names.size())
        return;
    // An index of 1 or more selects the entry directly and renames it; any smaller index looks the
    // entry up by name instead.
    const int i = index >= 1 ? index : fields.names.indexOf(name);
    if (i < 0)
        return;
    if (index >= 1)
        fields.names[i] = name;
    // Pads short kind lists with 0: with three names, one kind and index 2, the kinds become [k0,
    // 0, kind].
    while (fields.kinds.size() <= i)
        fields.kinds.append(0);
    fields.kinds[i] = kind;
    storeShareFields(paper, fields);
}

// Replaces the panel on every call. The old one is detached from the scene and the main window and
// deleted later, so it stays valid until control returns to the event loop. The new panel is built
// from the selection's values, follows the items' geometry, is relayed by the scene, added to the
// main window and announced through panelBuilt.
void ItemManager::showItemsProperty(const QList<QGraphicsItem *> &items)
{
    if (!onGuiThread())
        return;
    GraphicsScene *scene = GraphicsScene::currentScene();
    auto *mainWidget = qobject_cast<MainWidget *>(AppWindows::mainWindow());
    if (ItemProWidget *old = m_itemProWidget) {
        if (scene)
            QObject::disconnect(old, nullptr, scene, nullptr);
        if (mainWidget)
            mainWidget->removePropertyWidget(old);
        old->deleteLater();
        m_itemProWidget = nullptr;
    }
    auto *panel = new ItemProWidget;
    m_itemProWidget = panel;
    panel->buildProperties(getPropertyValues(items));
    panel->followGeometry(items);
    if (scene)
        scene->relayPropertyPanel(panel);
    if (mainWidget)
        mainWidget->addPropertyWidget(panel);
    emit panelBuilt(panel);
}
