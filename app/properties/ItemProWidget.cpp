/*
 * Builds the property panel for the current selection and turns panel edits into changes on the
 * selected items. buildProperties takes the (key, starting value) pairs from ItemManager, and
 * buildPair makes one row per key under a group, each kind of row owned by one manager and drawn
 * by its factory. Every row's record is kept in m_kept and its QtProperty in m_handles, so
 * refreshNow can later re-read the first selected item and hand a new record to the row with the
 * managers disconnected. Edits arrive in variantPropertyValueChangedSlot, which applyEdit turns
 * into typed value signals or direct item writes, all inside one scene panel edit with undo
 * commands. Geometry refreshes are merged into one read, either by a zero-delay timer or at the
 * end of an open SelectionBatch.
 */
#include "ItemProWidget.h"

#include "AlignmentStruct.h"
#include "BarcodeTypeManager.h"
#include "BaseItem.h"
#include "CheckBoxStruct.h"
#include "ComboBoxStruct.h"
#include "CommonHelpers.h"
#include "ContentStruct.h"
#include "ContentWidgetFactory.h"
#include "FontBIUSStruct.h"
#include "GraphicsScene.h"
#include "ImageContenFactory.h"
#include "ImageEmbedStruct.h"
#include "ImageWidgetStruct.h"
#include "ItemManager.h"
#include "ItemsPropertyValueUndoCommand.h"
#include "KeyPromptStruct.h"
#include "LabelListsUndoCommand.h"
#include "LineEditStruct.h"
#include "LocationSizeFactory.h"
#include "LocationSizeStruct.h"
#include "MirrorBlackStruct.h"
#include "PanelKeyTable.h"
#include "PaperItem.h"
#include "PromptNameStruct.h"
#include "QtButtonPropertyBrowser.h"
#include "QtGroupPropertyManager.h"
#include "QtProperty.h"
#include "RichTextButtonStruct.h"
#include "RichTextContentFactory.h"
#include "SegmentLists.h"
#include "SelectionBatch.h"
#include "SelectionValues.h"
#include "SeriesPreview.h"
#include "SliderStruct.h"
#include "SpinBoxStruct.h"
#include "TextDataStruct.h"
#include "TypeButtonStruct.h"
#include "UnitConversion.h"
#include "VSliderFactory.h"
#include "VwAligmentFactory.h"
#include "VwCheckBoxFactory.h"
#include "VwComboboxFactory.h"
#include "VwDoubleSpinBoxFactory.h"
#include "VwLineEditFactory.h"
#include "VwPromptNameFactory.h"
#include "VwTypeButtonFactory.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QGridLayout>
#include <QMetaProperty>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <functional>

namespace {

// Style for the scroll area's border and its vertical scroll bar; the constructor applies it to
// the scroll area alone, while the panel itself only gets a background colour.
const char *const kScrollAreaStyle =
    "QScrollArea{border-style:none; border:1px solid  #e5e5e5}"
    "QScrollBar:vertical{width:8px;background:#c8c8c8;margin:0px,0px,0px,0px;}"
    "QScrollBar::handle:vertical{width:8px;background:#c8c8c8;border:1px solid #c8c8c8;border-radius:3px;}"
    "QScrollBar::add-page:vertical{width:7px; background:#ebebeb;}"
    "QScrollBar::sub-page:vertical{width:7px; background:#ebebeb;}";

// True only when an application object exists and the caller runs on its thread; with no
// application it returns false, so updatePropertyValue then does nothing at all.
bool onGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Reads a named Qt property and converts it to the list type; a missing property or one of another
// type gives an empty list, which callers then index with value(ci) to get defaults.
template <typename List> List listOf(const QObject *object, const char *name)
{
    return object->property(name).value<List>();
}

// Keeps only the items that are QGraphicsObjects, in the given order; plain QGraphicsItems are
// dropped, so the result can be shorter than the selection and counts taken from it count objects
// only.
QList<QObject *> objectsOf(const QList<QGraphicsItem *> &items)
{
    QList<QObject *> objects;
    for (QGraphicsItem *item : items)
        if (QGraphicsObject *object = item->toGraphicsObject())
            objects.append(object);
    return objects;
}

// 0 when there is no scene or the scene has no paper item; that 0 then goes to the registry's list
// lookups and to dropDownIndex as the printer resolution.
int printerDpiOf(const GraphicsScene *scene)
{
    const PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    return paper ? paper->property("printerdpi").toInt() : 0;
}

// The paper's "dpi" for a BaseItem that has a paper, else 0.0; toMM passes this value on unchanged
// to the pixel-to-millimetre conversion.
double paperDpiOf(const QObject *item)
{
    const auto *labelItem = qobject_cast<const BaseItem *>(item);
    const QObject *paper = labelItem ? labelItem->getPaperItem() : nullptr;
    return paper ? paper->property("dpi").toDouble() : 0.0;
}

double toMM(const QObject *item, double pixels)
{
    return UnitConversion::itemPixelToMM(pixels, paperDpiOf(item));
}

// The item types whose content is kept as segment lists; type 12 counts only when withTables is
// set, which applyContent uses for the serial text list alone.
bool isSegmentItem(const QObject *object, bool withTables = false)
{
    const int type = object->property("itemtype").toInt();
    return type == 5 || type == 7 || type == 8 || (withTables && type == 12);
}

// A merged list entry for each selected item: what the user changed in the
// shown list goes into the item's own list, and the item keeps the rest.
template <typename List> List mergedInto(const List &own, const List &before, const List &after)
{
    // Example: own {1,2,3}, before {0,0,3}, after {0,5,3}: only index 1 differs between before and
    // after, so the result is {1,5,3}. When own already equals before, or any of the three sizes
    // differ, after is returned whole, so a list that grew or shrank replaces every item's list.
    if (own == before || before.size() != after.size() || own.size() != before.size())
        return after;
    List merged = own;
    for (int i = 0; i < after.size(); ++i)
        if (!(before.at(i) == after.at(i)))
            merged[i] = after.at(i);
    return merged;
}

// What an item's place and size are made of, and the rows that show them.
const char *const kGeometryProperties[] = {"x", "y", "w", "h", "lineLength", "lineAngle"};
// The panel rows refreshGeometry re-reads; "rect" alone covers the four x, y, w and h values,
// while kGeometryProperties names the item properties whose notify signals trigger it.
const char *const kGeometryKeys[] = {"rect", "lineLength", "lineAngle"};

// Decides whether a key belongs to the geometry rows, which are merged into one held refresh and
// mark a panel edit as the panel's own geometry change.
bool isGeometryKey(const QString &key)
{
    return std::any_of(std::begin(kGeometryKeys), std::end(kGeometryKeys),
                       [&key](const char *name) { return key == QLatin1String(name); });
}

} // namespace

// Facts gathered once per build and passed through every buildPair call. The "preview" row reads
// addOrSub, repeat and interval from here, so it shows the item's values only when those keys come
// earlier in the pairs; otherwise the defaults 0, 1 and 1 are used.
struct ItemProWidget::BuildState
{
    // Set when any selected item has item type 1; it locks the size fields of the "rect" row.
    bool anyLine = false;
    // Set when any selected item has item type 12; it chooses the alignment row variant and stops
    // textalignment from disabling stretch and letter spacing.
    bool anyTable = false;
    int printerDpi = 0;
    // True without a paper item or when the paper's version is at least "3.2.1"; false makes the
    // date and time format rows take their texts from the registry's choice lists instead of the
    // static format lists.
    bool currentFormats = true;
    int addOrSub = 0;
    int repeat = 1;
    int interval = 1;
};

// Each manager and its factory are stored at the same Manager index; editorsOf and the slot find a
// row's kind by comparing against m_managers, so the two arrays must stay in step.
ItemProWidget::ItemProWidget(QWidget *parent) : QWidget(parent)
{
    m_managers[LocationSizeManager] = new LocationSizeProperMananger(this);
    m_managers[TypeButtonManager] = new VwTypeButtonProperMananger(this);
    m_managers[AlignmentManager] = new VwAligmentProperMananger(this);
    m_managers[PromptNameManager] = new VwPromptNameProperMananger(this);
    m_managers[ComboBoxManager] = new VwComboboxProperMananger(this);
    m_managers[SpinBoxManager] = new VwDoubleSpinBoxProperMananger(this);
    m_managers[LineEditManager] = new VwLineEditProperMananger(this);
    m_managers[CheckBoxManager] = new VwCheckBoxProperMananger(this);
    m_managers[ContentManager] = new ContentWidgetProperMananger(this);
    m_managers[ImageManager] = new ImageContenFactoryManager(this);
    m_managers[SliderManager] = new VSliderProperMananger(this);
    m_managers[RichTextManager] = new RichTextContentFactoryManager(this);

    auto *locationSize = new LocationSizeFactory(this);
    auto *typeButton = new VwTypeButtonFactory(this);
    auto *alignment = new VwAligmentFactory(this);
    auto *promptName = new VwPromptNameFactory(this);
    auto *comboBox = new VwComboboxFactory(this);
    auto *spinBox = new VwDoubleSpinBoxFactory(this);
    auto *lineEdit = new VwLineEditFactory(this);
    auto *checkBox = new VwCheckBoxFactory(this);
    auto *content = new ContentWidgetFactory(this);
    auto *image = new ImageContenFactory(this);
    auto *slider = new VSliderFactory(this);
    auto *richText = new RichTextContentFactory(this);
    m_factories[LocationSizeManager] = locationSize;
    m_factories[TypeButtonManager] = typeButton;
    m_factories[AlignmentManager] = alignment;
    m_factories[PromptNameManager] = promptName;
    m_factories[ComboBoxManager] = comboBox;
    m_factories[SpinBoxManager] = spinBox;
    m_factories[LineEditManager] = lineEdit;
    m_factories[CheckBoxManager] = checkBox;
    m_factories[ContentManager] = content;
    m_factories[ImageManager] = image;
    m_factories[SliderManager] = slider;
    m_factories[RichTextManager] = richText;
    // A generic lambda that keeps the concrete factory type, so each stored function calls that
    // factory's own editors(); editorsOf can then list a row's editor widgets without knowing
    // which factory drew it.
    auto lists = [](auto *factory) {
        return [factory](QtProperty *property) { return factory->editors(property); };
    };
    m_editorLists[LocationSizeManager] = lists(locationSize);
    m_editorLists[TypeButtonManager] = lists(typeButton);
    m_editorLists[AlignmentManager] = lists(alignment);
    m_editorLists[PromptNameManager] = lists(promptName);
    m_editorLists[ComboBoxManager] = lists(comboBox);
    m_editorLists[SpinBoxManager] = lists(spinBox);
    m_editorLists[LineEditManager] = lists(lineEdit);
    m_editorLists[CheckBoxManager] = lists(checkBox);
    m_editorLists[ContentManager] = lists(content);
    m_editorLists[ImageManager] = lists(image);
    m_editorLists[SliderManager] = lists(slider);
    m_editorLists[RichTextManager] = lists(richText);

    m_browser = new QtButtonPropertyBrowser(this);
    m_groupManager = new QtGroupPropertyManager(this);

    // setFactoryForManager needs the concrete manager type, hence the casts from the stored base
    // pointers; a manager left without a factory would get no editors drawn for its rows.
    m_browser->setFactoryForManager(static_cast<LocationSizeProperMananger *>(m_managers[LocationSizeManager]),
                                    locationSize);
    m_browser->setFactoryForManager(static_cast<VwTypeButtonProperMananger *>(m_managers[TypeButtonManager]),
                                    typeButton);
    m_browser->setFactoryForManager(static_cast<VwAligmentProperMananger *>(m_managers[AlignmentManager]), alignment);
    m_browser->setFactoryForManager(static_cast<VwPromptNameProperMananger *>(m_managers[PromptNameManager]),
                                    promptName);
    m_browser->setFactoryForManager(static_cast<VwComboboxProperMananger *>(m_managers[ComboBoxManager]), comboBox);
    m_browser->setFactoryForManager(static_cast<VwDoubleSpinBoxProperMananger *>(m_managers[SpinBoxManager]),
                                    spinBox);
    m_browser->setFactoryForManager(static_cast<VwLineEditProperMananger *>(m_managers[LineEditManager]), lineEdit);
    m_browser->setFactoryForManager(static_cast<VwCheckBoxProperMananger *>(m_managers[CheckBoxManager]), checkBox);
    m_browser->setFactoryForManager(static_cast<ContentWidgetProperMananger *>(m_managers[ContentManager]), content);
    m_browser->setFactoryForManager(static_cast<ImageContenFactoryManager *>(m_managers[ImageManager]), image);
    m_browser->setFactoryForManager(static_cast<VSliderProperMananger *>(m_managers[SliderManager]), slider);
    m_browser->setFactoryForManager(static_cast<RichTextContentFactoryManager *>(m_managers[RichTextManager]),
                                    richText);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // The browser keeps a fixed width and the horizontal bar is off, so long rows are clipped
    // rather than scrolled; the vertical bar stays visible even when everything fits.
    m_browser->setFixedWidth(320);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_browser);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_layout = new QGridLayout(this);
    m_layout->addWidget(m_scrollArea);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_scrollArea->setStyleSheet(QLatin1String(kScrollAreaStyle));
    setStyleSheet(QStringLiteral("background-color:#f8f8f8"));
}

ItemProWidget::~ItemProWidget()
{
    // Cut first so that tearing down the managers' properties cannot call
    // variantPropertyValueChangedSlot on a panel that is half destroyed.
    setManagersConnected(false);
    // The rows go before the managers' properties, so no editor outlives its row.
    for (int i = 0; i < ManagerCount; ++i) {
        if (i == SliderManager)
            continue;
        m_browser->unsetFactoryForManager(m_managers[i]);
        delete m_managers[i];
        m_managers[i] = nullptr;
    }
    m_groupManager->clear();
    delete m_browser;
    delete m_scrollArea;
    delete m_layout;
    delete m_groupManager;
    for (int i = 0; i < ManagerCount; ++i)
        if (i != SliderManager)
            delete m_factories[i];
}

// Finds the manager that owns the key's property and asks its factory for the editor widgets. An
// unknown key, or a manager without an editor list, gives an empty list. Because the two alignment
// keys can share one handle, both may return the same editors.
QList<QWidget *> ItemProWidget::editorsOf(const QString &key) const
{
    QtProperty *property = m_handles.value(key);
    if (!property)
        return {};
    for (int i = 0; i < ManagerCount; ++i)
        if (m_managers[i] == property->propertyManager() && m_editorLists[i])
            return m_editorLists[i](property);
    return {};
}

// Called with true after the build and after every refresh; Qt::UniqueConnection keeps these
// repeated connects from stacking, so one edit reaches the slot once.
void ItemProWidget::setManagersConnected(bool connect)
{
    for (PanelValueManager *manager : m_managers) {
        if (!manager)
            continue;
        if (connect)
            QObject::connect(manager, SIGNAL(valueChanged(QtProperty *, QVariant)), this,
                             SLOT(variantPropertyValueChangedSlot(QtProperty *, QVariant)), Qt::UniqueConnection);
        else
            QObject::disconnect(manager, SIGNAL(valueChanged(QtProperty *, QVariant)), this,
                                SLOT(variantPropertyValueChangedSlot(QtProperty *, QVariant)));
    }
}

// Build ------------------------------------------------------------------------

void ItemProWidget::createGroups()
{
    // One group property per PanelKeyTable group, appended in group number order; addProperty and
    // buildPair index m_groups by group number, so this order is required.
    for (int group = 0; group < PanelKeyTable::GroupCount; ++group)
        m_groups.append(m_groupManager->addProperty(PanelKeyTable::groupTitle(group)));
}

// Builds once per panel: when the groups already exist it returns at once, and a new selection
// gets a new panel through showItemsProperty. Without a current scene nothing is built and the
// managers stay disconnected.
void ItemProWidget::buildProperties(const PropertyPairs &pairs)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene || !m_groups.isEmpty())
        return;
    createGroups();

    BuildState state;
    // The line and table flags come from the scene's current selection, not from the items the
    // pairs were made from.
    for (const QObject *object : objectsOf(scene->selectedItems())) {
        const int type = object->property("itemtype").toInt();
        state.anyLine = state.anyLine || type == 1;
        state.anyTable = state.anyTable || type == 12;
    }
    state.printerDpi = printerDpiOf(scene);
    const PaperItem *paper = scene->getPaperItem();
    // Example: a paper version of "3.2.0" compares below "3.2.1" and turns the current formats
    // off; a paper with "3.2.1" or later, or no paper, keeps them on.
    state.currentFormats =
        !paper || compareVersion(paper->property("version").toString(), QStringLiteral("3.2.1")) >= 0;

    // The pairs arrive in key order, and buildPair relies on it for side effects: textlist fills
    // the segment lists and addorsub, repeat and interval fill state before the preview row reads
    // them.
    for (const auto &pair : pairs)
        buildPair(pair.first, pair.second, state);

    // Groups join the browser in the table's display order, and groups that got no rows are left
    // out so no empty heading shows.
    for (int group : PanelKeyTable::displayOrder()) {
        QtProperty *property = m_groups.value(group);
        if (property && !property->subProperties().isEmpty())
            m_browser->addProperty(property);
    }
    // Connected only after every row has its starting value, so none of the setValue calls made
    // during the build reaches the slot as an edit.
    setManagersConnected(true);
}

// Registers a new row everywhere the panel looks it up: the group, the key-to-handle map, the kept
// record, the build order and the handle-to-key map. createGroups must have run and group must be
// a valid index, since m_groups.at is used.
QtProperty *ItemProWidget::addProperty(Manager which, const QString &key, int group, const QVariant &record)
{
    QtProperty *property = m_managers[which]->addProperty(key);
    m_groups.at(group)->addSubProperty(property);
    m_handles.insert(key, property);
    m_kept.insert(key, record);
    m_builtKeys.append(key);
    m_managers[which]->setValue(property, record);
    m_propertyKeys.insert(property, key);
    return property;
}

// Picks the row kind by key; the first matching branch wins, so a key the alignment table knows
// never reaches the drop-down or number tables, and a key in no branch gets no row.
void ItemProWidget::buildPair(const QString &key, const QVariant &value, BuildState &state)
{
    using namespace PanelKeyTable;
    ItemManager *registry = ItemManager::getInstance();
    const QString title = registry->getPropertyName(key);

    if (key == QLatin1String("rect")) {
        LocationSizeStruct record;
        record.title = title;
        const QRectF rect = value.toRectF();
        record.x = rect.x();
        record.y = rect.y();
        record.width = rect.width();
        record.height = rect.height();
        record.positionPattern = QLatin1String(kPositionPattern);
        record.sizePattern = QLatin1String(kSizePattern);
        // With a line in the selection the size fields are locked, because a line's size is edited
        // through its length and angle rows.
        record.sizeLocked = state.anyLine;
        addProperty(LocationSizeManager, key, PositionSize, QVariant::fromValue(record));
    } else if (key == QLatin1String("addorsub")) {
        TypeButtonStruct record{title, value.toInt()};
        // Kept for a later "preview" row of the same build, which needs the add or subtract mode.
        state.addOrSub = record.value;
        addProperty(TypeButtonManager, key, Content, QVariant::fromValue(record));
    } else if (const std::optional<AlignmentRow> row = alignmentRow(key, state.anyTable)) {
        AlignmentStruct record;
        record.title = title;
        record.kind = row->kind;
        record.icons = row->icons;
        record.toolTips = row->toolTips;
        // Kind 0 rows hold a plain int alignment; the other kinds keep the variant as given, which
        // applyEdit later reads as a FontBIUSStruct or a MirrorBlackStruct.
        record.value = row->kind == 0 ? QVariant(value.toInt()) : value;
        // The two alignment keys never meet in one selection and share one handle.
        const QString handleKey = key == QLatin1String("barcodealignment") ? QStringLiteral("textalignment") : key;
        QtProperty *property = m_handles.value(handleKey);
        // When the other alignment key already built a kind 0 row, this key takes over that row
        // and its value instead of adding a second one, and m_handles then maps both keys to it.
        if (row->kind == 0 && property) {
            m_handles.insert(key, property);
            m_kept.insert(key, QVariant::fromValue(record));
            m_managers[AlignmentManager]->setValue(property, QVariant::fromValue(record));
        } else {
            property = addProperty(AlignmentManager, key, FontStyle, QVariant::fromValue(record));
            // When barcodealignment builds first, textalignment is also mapped to the new row, so
            // a later textalignment pair updates it rather than adding a row.
            if (row->kind == 0 && key != handleKey)
                m_handles.insert(handleKey, property);
        }
        // Example: alignment 3 disables both stretch and letter spacing; 0, 1 and 2 disable only
        // stretch. Only rows already built are touched, since refreshNow skips keys that are not
        // yet in m_kept.
        if (key == QLatin1String("textalignment") && !state.anyTable) {
            const int alignment = value.toInt();
            if (alignment >= 0 && alignment <= 3)
                updatePropertyValue(QStringLiteral("stretch"), false);
            if (alignment == 3)
                updatePropertyValue(QStringLiteral("fontletterspacing"), false);
        }
    } else if (key == QLatin1String("sharefield")) {
        // The prompt group gets its tips here, only when a selection has a shared field row.
        QtButtonPropertyBrowser::setTips(m_groups.at(Prompt), promptTips());
        ComboBoxStruct record;
        record.title = title;
        // The icons list is padded with empty strings so it has the same length as the field
        // names; the typed name is limited to 10 characters.
        record.texts = registry->getShareFieldNames();
        for (int i = 0; i < record.texts.size(); ++i)
            record.icons.append(QString());
        record.currentIndex = 0;
        record.maxLength = 10;
        record.editable = true;
        // committed starts at 0; applyShareField adds, removes or applies a name only when the
        // editor sends committed 1.
        record.committed = 0;
        record.itemText = record.editText = value.toString();
        record.width = 140;
        record.height = 27;
        addProperty(ComboBoxManager, key, Prompt, QVariant::fromValue(record));
    } else if (key == QLatin1String("promptname")) {
        PromptNameStruct record;
        record.title = title;
        record.value = value;
        record.pattern = QLatin1String(kAnyText);
        // The shown prompt value is remembered so applyPrompt can tell which entries the user
        // changed and which were blank because the items differ.
        m_lastPrompt = QVariant::fromValue(record);
        addProperty(PromptNameManager, key, Prompt, m_lastPrompt);
    } else if (key == QLatin1String("memory") || key == QLatin1String("fill")) {
        CheckBoxStruct record{title, value.toBool()};
        addProperty(CheckBoxManager, key, key == QLatin1String("memory") ? Prompt : ImageAdjustment,
                    QVariant::fromValue(record));
    } else if (key == QLatin1String("textlist")) {
        ContentStruct record;
        record.title = title;
        record.value = value;
        record.pattern = QLatin1String(kAnyText);
        // The segment lists are remembered for the preview text, for the kind of a newly added
        // shared field, and for applyContent to tell a text-only edit from one that needs a
        // rebuild.
        const auto data = value.value<TextDataStruct>();
        m_segmentTexts = data.textList;
        m_segmentKinds = data.dataSourceList;
        m_segmentData = data.currentDataList;
        m_currentSegment = data.currentIndex;
        m_segmentShareNames = data.shareFieldNameList;
        m_lastContent = QVariant::fromValue(record);
        addProperty(ContentManager, key, Content, m_lastContent);
    } else if (key == QLatin1String("imagewidget")) {
        ImageWidgetStruct record{title, value};
        addProperty(ImageManager, key, Image, QVariant::fromValue(record));
    } else if (key == QLatin1String("richtextbutton")) {
        RichTextButtonStruct record{title, value.toString()};
        addProperty(RichTextManager, key, RichText, QVariant::fromValue(record));
    } else if (const DropDownRow *row = dropDownRow(key)) {
        ComboBoxStruct record;
        record.title = title;
        const bool formats = state.currentFormats;
        if (formats && key == QLatin1String("dateformat"))
            record.texts = ItemManager::getDateFormatList();
        else if (formats && key == QLatin1String("timeformat"))
            record.texts = ItemManager::getTimeFormatList();
        else
            record.texts = registry->getComboBoxTexts(key, state.printerDpi);
        record.icons = registry->getComboBoxIcons(key, state.printerDpi);
        // The starting index may depend on the printer resolution, as the density list changes
        // with it.
        record.currentIndex = dropDownIndex(key, value, state.printerDpi);
        record.editable = row->editable;
        record.editText = row->editable ? dropDownEditText(key, value) : QString();
        record.pattern = QLatin1String(row->pattern ? row->pattern : kAnyText);
        record.width = row->width;
        record.height = 27;
        addProperty(ComboBoxManager, key, row->group, QVariant::fromValue(record));
    } else if (const NumberRow *row = numberRow(key)) {
        SpinBoxStruct record;
        record.title = title;
        record.value = value.toDouble();
        record.minimum = row->minimum;
        record.maximum = row->maximum;
        record.decimals = row->decimals;
        record.step = row->step;
        record.width = row->width;
        record.height = 27;
        record.suffix = QLatin1String(row->suffix);
        record.enabled = true;
        addProperty(SpinBoxManager, key, row->group, QVariant::fromValue(record));
    } else if (const TextRow *row = textRow(key)) {
        LineEditStruct record;
        record.title = title;
        record.text = value.toString();
        record.enabled = true;
        record.pattern = QLatin1String(row->pattern);
        record.width = row->width;
        record.height = row->height;
        // A repeat or interval text that is not a number gives 0 here, and that 0 goes into the
        // preview.
        if (key == QLatin1String("repeat"))
            state.repeat = record.text.toInt();
        else if (key == QLatin1String("interval"))
            state.interval = record.text.toInt();
        else if (key == QLatin1String("preview")) {
            // The preview is read-only and is computed, not taken from the value; before any
            // textlist pair it works on empty segment lists.
            record.text = SeriesPreview::instance()->getPreviewText(m_segmentKinds, m_segmentTexts, state.addOrSub,
                                                                    state.repeat, state.interval);
            record.enabled = false;
        } else if (key == QLatin1String("textoffset")) {
            // The offset is shown with two decimals, so 1.5 appears as "1.50".
            record.text = QString::number(value.toDouble(), 'f', 2);
        }
        addProperty(LineEditManager, key, row->group, QVariant::fromValue(record));
    }
}

// Refresh ----------------------------------------------------------------------

void ItemProWidget::handOn(const QString &key, const QVariant &record)
{
    // The record is kept even when the key has no row, so a later build of that row's panel state
    // still has it; a key without a handle stops here.
    m_kept.insert(key, record);
    QtProperty *property = m_handles.value(key);
    if (!property)
        return;
    // The last content and prompt values follow every refresh, so the next edit is compared with
    // what the panel actually shows.
    if (key == QLatin1String("textlist"))
        m_lastContent = record;
    else if (key == QLatin1String("promptname"))
        m_lastPrompt = record;
    // Handles whose manager is not a PanelValueManager, such as a group, get no value.
    if (auto *manager = qobject_cast<PanelValueManager *>(property->propertyManager()))
        manager->setValue(property, record);
}

// The one entry point for refreshing a row: inside an open selection batch the request is held
// until the batch ends, otherwise the row is read at once.
void ItemProWidget::updatePropertyValue(const QString &key, bool enabled)
{
    // Job scenes of print threads change their own items; the panel shows the design.
    if (!onGuiThread())
        return;
    if (SelectionBatch::isOpen())
        holdRefresh(key, enabled);
    else
        refreshNow(key, enabled);
}

// Geometry keys merge into one flag; other keys keep one entry each, in the order first asked,
// holding the latest enabled flag, so a key asked twice is read once with its last setting.
void ItemProWidget::holdRefresh(const QString &key, bool enabled)
{
    // Every item an action moves asks again: the selection is read once.
    if (isGeometryKey(key)) {
        m_geometryHeld = true;
    } else {
        const auto held = std::find_if(m_heldRefreshes.begin(), m_heldRefreshes.end(),
                                       [&key](const QPair<QString, bool> &entry) { return entry.first == key; });
        if (held == m_heldRefreshes.end())
            m_heldRefreshes.append({key, enabled});
        else
            held->second = enabled;
    }
    SelectionBatch::deferPanelRefresh(this);
}

// std::exchange empties the held list and clears the flag before they run, so refreshes asked for
// during the loop are queued anew rather than lost or run twice.
void ItemProWidget::runHeldRefreshes()
{
    for (const auto &entry : std::exchange(m_heldRefreshes, {}))
        refreshNow(entry.first, entry.second);
    if (std::exchange(m_geometryHeld, false))
        refreshGeometry();
}

// Reads from the first selected graphics object only. The managers are disconnected while the row
// is handed its new value, so the refresh does not come back as an edit; valueRefreshed is emitted
// only for a key that has a row and a source.
void ItemProWidget::refreshNow(const QString &key, bool enabled)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    QObject *source = nullptr;
    for (QGraphicsItem *item : scene->selectedItems())
        if ((source = item->toGraphicsObject()))
            break;
    setManagersConnected(false);
    const bool shown = source && m_kept.contains(key);
    if (shown)
        refreshKey(key, enabled, source, scene);
    setManagersConnected(true);
    if (shown)
        emit valueRefreshed(key);
}

// ci is the source's current segment; entry reads element ci of a named list property and gives an
// invalid value when ci is outside the list, which later becomes 0 through toInt.
void ItemProWidget::refreshKey(const QString &key, bool enabled, QObject *source, GraphicsScene *scene)
{
    using namespace PanelKeyTable;
    const int ci = source->property("currentindex").toInt();
    const QVariant kept = m_kept.value(key);
    auto entry = [source, ci](const char *list) { return source->property(list).toList().value(ci); };

    // With several items the row shows the combined value SelectionValues builds for the whole
    // selection, not the first item's.
    if (key == QLatin1String("rect") && scene->selectedItems().size() > 1) {
        // Several items show what the build shows for them.
        auto record = kept.value<LocationSizeStruct>();
        const QRectF shown = SelectionValues(scene->selectedItems(), {}, {}, {}).value(key).toRectF();
        record.x = shown.x();
        record.y = shown.y();
        record.width = shown.width();
        record.height = shown.height();
        handOn(key, QVariant::fromValue(record));
    } else if (key == QLatin1String("rect")) {
        auto record = kept.value<LocationSizeStruct>();
        // A line's position comes from its "l" and "t" properties rather than from pos(); every
        // value is converted from pixels to millimetres with its paper's resolution.
        const bool line = source->property("itemtype").toInt() == 1;
        const auto *graphics = qobject_cast<QGraphicsObject *>(source);
        const QPointF pos = graphics ? graphics->pos() : QPointF();
        record.x = toMM(source, line ? source->property("l").toDouble() : pos.x());
        record.y = toMM(source, line ? source->property("t").toDouble() : pos.y());
        record.width = toMM(source, source->property("w").toDouble());
        record.height = toMM(source, source->property("h").toDouble());
        handOn(key, QVariant::fromValue(record));
    } else if (key == QLatin1String("addorsub")) {
        auto record = kept.value<TypeButtonStruct>();
        // value(ci) gives 0 when the item's list has no entry at the current segment.
        record.value = listOf<QList<int>>(source, "addorsublist").value(ci);
        handOn(key, QVariant::fromValue(record));
    } else if (key == QLatin1String("textalignment") || key == QLatin1String("barcodealignment") ||
               key == QLatin1String("fontbius") || key == QLatin1String("mirrorblack")) {
        auto record = kept.value<AlignmentStruct>();
        if (key == QLatin1String("fontbius"))
            record.value = QVariant::fromValue(FontBIUSStruct{
                source->property("fontbold").toBool(), source->property("fontitalic").toBool(),
                source->property("fontunderline").toBool(), source->property("fontstrikeout").toBool()});
        else if (key == QLatin1String("mirrorblack"))
            record.value = QVariant::fromValue(
                MirrorBlackStruct{source->property("hormirror").toBool(), source->property("blackground").toBool()});
        else
            record.value = source->property("alignment").toInt();
        handOn(key, QVariant::fromValue(record));
    } else if (key == QLatin1String("sharefield")) {
        ItemManager *registry = ItemManager::getInstance();
        ComboBoxStruct record;
        record.title = registry->getPropertyName(key);
        record.texts = registry->getShareFieldNames();
        for (int i = 0; i < record.texts.size(); ++i)
            record.icons.append(QString());
        // The item's name for the current segment; an empty name when ci is out of range, whose
        // index comes from getShareFieldIndex.
        const QString name = listOf<QStringList>(source, "sharefieldnamelist").value(ci);
        record.currentIndex = registry->getShareFieldIndex(name);
        record.maxLength = 10;
        record.editable = true;
        record.committed = 0;
        record.editText = name;
        record.width = 140;
        record.height = 27;
        handOn(key, QVariant::fromValue(record));
    } else if (key == QLatin1String("promptname")) {
        auto record = kept.value<PromptNameStruct>();
        record.value = QVariant::fromValue(KeyPromptStruct{listOf<QList<int>>(source, "keyinputlist"),
                                                           listOf<QStringList>(source, "promptnamelist"), ci});
        handOn(key, QVariant::fromValue(record));
    } else if (dropDownRow(key)) {
        auto record = kept.value<ComboBoxStruct>();
        // Only the index and, for editable boxes, the typed text are re-read; the choice texts
        // stay as built.
        record.currentIndex = refreshedDropDownIndex(key, source, ci, printerDpiOf(scene));
        if (record.editable)
            record.editText = dropDownEditText(key, source->property(key.toLatin1().constData()));
        handOn(key, QVariant::fromValue(record));
    } else if (numberRow(key)) {
        auto record = kept.value<SpinBoxStruct>();
        const QByteArray name = key.toLatin1();
        const double value = source->property(name.constData()).toDouble();
        if (key == QLatin1String("lineAngle")) {
            // The stored angle is shown turned the other way. Example: 90 shows as 270; 0 gives
            // 360 and 0.5 gives 359.5, both within 1 of 360, so both show 0.
            const double angle = 360.0 - value;
            record.value = std::fabs(angle - 360.0) <= 1.0 ? 0.0 : angle;
        } else if (key == QLatin1String("lineLength")) {
            record.value = toMM(source, value);
        } else if (key == QLatin1String("row") || key == QLatin1String("column")) {
            // Row and column are read as int, so any fraction is dropped.
            record.value = source->property(name.constData()).toInt();
        } else {
            record.value = value;
        }
        // Only the rows that alignment switches take the caller's enabled flag; the others keep
        // the enabled state of their kept record.
        if (switchedByAlignment(key))
            record.enabled = enabled;
        handOn(key, QVariant::fromValue(record));
    } else if (const TextRow *row = textRow(key)) {
        auto record = kept.value<LineEditStruct>();
        // Such a row shows entry ci of the named item list. Example: a list {1,3} with current
        // segment 1 shows "3".
        if (row->segmentList) {
            record.text = QString::number(entry(row->segmentList).toInt());
        } else if (key == QLatin1String("preview")) {
            const QStringList texts = listOf<QStringList>(source, "textlist");
            const QList<int> kinds = listOf<QList<int>>(source, "datasourcelist");
            const QList<int> addOrSub = listOf<QList<int>>(source, "addorsublist");
            const QList<int> intervals = listOf<QList<int>>(source, "intervallist");
            const QList<int> repeats = listOf<QList<int>>(source, "repeatlist");
            const int n = texts.size();
            // All five lists must have the same length and ci must be inside them; otherwise the
            // kept preview text stays unchanged.
            if (kinds.size() == n && addOrSub.size() == n && intervals.size() == n && repeats.size() == n && ci >= 0 &&
                ci < n)
                record.text = SeriesPreview::instance()->getPreviewText(kinds, texts, addOrSub.at(ci), repeats.at(ci),
                                                                        intervals.at(ci));
        } else if (key == QLatin1String("textoffset")) {
            record.text = QString::number(source->property("textoffset").toDouble(), 'f', 2);
        }
        handOn(key, QVariant::fromValue(record));
    } else if (key == QLatin1String("memory") || key == QLatin1String("fill")) {
        auto record = kept.value<CheckBoxStruct>();
        // "memory" is per segment and read at the current index; "fill" is one value of the item.
        record.checked = key == QLatin1String("memory") ? listOf<QList<bool>>(source, "memorylist").value(ci)
                                                        : source->property("fill").toBool();
        handOn(key, QVariant::fromValue(record));
    } else if (key == QLatin1String("textlist")) {
        auto record = kept.value<ContentStruct>();
        // The content row is rebuilt from all of the source's segment lists, read through
        // PanelKeyTable::segmentsOf.
        record.value = QVariant::fromValue(segmentsOf(source));
        handOn(key, QVariant::fromValue(record));
    } else if (key == QLatin1String("imagewidget")) {
        auto record = kept.value<ImageWidgetStruct>();
        record.value = QVariant::fromValue(ImageEmbedStruct{source->property("image").toString(),
                                                            source->property("imgurl").toString(),
                                                            source->property("embeddocument").toBool()});
        handOn(key, QVariant::fromValue(record));
    } else if (key == QLatin1String("richtextbutton")) {
        auto record = kept.value<RichTextButtonStruct>();
        record.text = source->property("richtext").toString();
        handOn(key, QVariant::fromValue(record));
    }
}

// Edits ------------------------------------------------------------------------

QList<QVariant> ItemProWidget::collectPropertyValues(QtProperty *property) const
{
    // One value per selected graphics object whose key gives a valid value; items that give none
    // are left out, so the list can be shorter than the selection. No scene gives an empty list.
    GraphicsScene *scene = GraphicsScene::currentScene();
    const QString key = m_propertyKeys.value(property);
    QList<QVariant> values;
    if (!scene)
        return values;
    for (QObject *object : objectsOf(scene->selectedItems())) {
        const QVariant value = PanelKeyTable::collectedValue(key, object);
        if (value.isValid())
            values.append(value);
    }
    return values;
}

// The manager is found by sender(); a signal from any other object is ignored. The old values and
// a snapshot of the label lists are taken before anything changes, so the edit can be compared
// after it runs.
void ItemProWidget::variantPropertyValueChangedSlot(QtProperty *property, const QVariant &value)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    int which = -1;
    for (int i = 0; i < ManagerCount; ++i)
        if (sender() == m_managers[i])
            which = i;
    if (which < 0)
        return;
    const QString key = m_propertyKeys.value(property);
    // Marks a geometry edit for its whole run and puts back the earlier flag at the end, so
    // scheduleGeometryRefresh ignores the notify signals this edit itself causes.
    const QScopedValueRollback<bool> ownGeometryEdit(m_editingGeometry, m_editingGeometry || isGeometryKey(key));
    const QList<QGraphicsItem *> items = scene->selectedItems();
    const QList<QVariant> oldValues = collectPropertyValues(property);
    const LabelListsUndoCommand::Snapshot listsBefore = LabelListsUndoCommand::take(scene->getPaperItem());

    // Everything the edit does, the value signals and the writes beside them,
    // becomes one step of the undo stack.
    scene->runPanelEdit([&] {
        applyEdit(Manager(which), key, value, scene);
        const QList<QVariant> newValues = collectPropertyValues(property);
        // A value command is pushed only when the collected values changed; an edit that left
        // every item as it was adds no undo step.
        if (oldValues != newValues)
            scene->pushPanelCommand(new ItemsPropertyValueUndoCommand(items, key, oldValues, newValues));
        const LabelListsUndoCommand::Snapshot listsAfter = LabelListsUndoCommand::take(scene->getPaperItem());
        // A lists command is pushed only when fromChange gives one for the two snapshots.
        if (LabelListsUndoCommand *lists = LabelListsUndoCommand::fromChange(listsBefore, listsAfter))
            scene->pushPanelCommand(lists);
    });
}

// Connects each geometry property's notify signal on every item to scheduleGeometryRefresh.
// Properties the item lacks, or that have no notify signal, are skipped; Qt::UniqueConnection lets
// this run again for the same items without doubling the connections.
void ItemProWidget::followGeometry(const QList<QGraphicsItem *> &items)
{
    // The slot is found by its signature, so scheduleGeometryRefresh must stay declared as a slot
    // with no arguments.
    const QMetaMethod refresh = metaObject()->method(metaObject()->indexOfSlot("scheduleGeometryRefresh()"));
    for (QGraphicsItem *item : items) {
        QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
        if (!object)
            continue;
        const QMetaObject *type = object->metaObject();
        for (const char *name : kGeometryProperties) {
            const int index = type->indexOfProperty(name);
            if (index >= 0 && type->property(index).hasNotifySignal())
                connect(object, type->property(index).notifySignal(), this, refresh, Qt::UniqueConnection);
        }
    }
}

// Example: a resize sets w and then h, sending two notify signals; the first starts one zero-delay
// timer, the second sees the pending flag, and the rows are read once after both.
void ItemProWidget::scheduleGeometryRefresh()
{
    if (m_editingGeometry)
        return;
    // An action in a selection batch has its own end to read them at.
    if (SelectionBatch::isOpen()) {
        holdRefresh(QStringLiteral("rect"), true);
        return;
    }
    if (m_geometryRefreshPending)
        return;
    // One read after the whole change: a resize sets several values in turn.
    m_geometryRefreshPending = true;
    // The timer is tied to this panel, so it does not fire after the panel is gone; the flag check
    // skips the read when a refresh already ran meanwhile and cleared it.
    QTimer::singleShot(0, this, [this] {
        if (m_geometryRefreshPending)
            refreshGeometry();
    });
}

void ItemProWidget::refreshGeometry()
{
    // Cleared first, so a change made during or after this read schedules a new refresh.
    m_geometryRefreshPending = false;
    for (const char *key : kGeometryKeys)
        updatePropertyValue(QLatin1String(key), true);
}

// Asks the registry for a new panel for the current selection; the header says it replaces the
// current panel.
void ItemProWidget::rebuild(GraphicsScene *scene)
{
    ItemManager::getInstance()->showItemsProperty(scene->selectedItems());
}

// Turns the edited record into value signals named after item properties, or hands it to a helper
// that also writes items directly; the Manager index chooses how the record is read.
void ItemProWidget::applyEdit(Manager which, const QString &key, const QVariant &value, GraphicsScene *scene)
{
    const QByteArray name = key.toUtf8();
    switch (which) {
    case LocationSizeManager: {
        const auto record = value.value<LocationSizeStruct>();
        // Only the field the editor marks as changed is sent, with x and y going out as "l" and
        // "t"; a changedField outside 0 to 3 sends nothing.
        static const char *const fields[] = {"l", "t", "w", "h"};
        const double numbers[] = {record.x, record.y, record.width, record.height};
        if (record.changedField >= 0 && record.changedField < 4)
            emit doubleValueChanged(fields[record.changedField], numbers[record.changedField]);
        break;
    }
    case TypeButtonManager:
        emit intValueChanged(name.constData(), value.value<TypeButtonStruct>().value);
        break;
    case AlignmentManager: {
        const auto record = value.value<AlignmentStruct>();
        // Kind 0 sends the alignment as an int, kind 1 sends the four font style flags one by one,
        // kind 2 the mirror and background flags; any other kind sends nothing.
        if (record.kind == 0) {
            emit intValueChanged(name.constData(), record.value.toInt());
        } else if (record.kind == 1) {
            const auto style = record.value.value<FontBIUSStruct>();
            emit boolValueChanged("fontbold", style.bold);
            emit boolValueChanged("fontitalic", style.italic);
            emit boolValueChanged("fontunderline", style.underline);
            emit boolValueChanged("fontstrikeout", style.strikeout);
        } else if (record.kind == 2) {
            const auto flags = record.value.value<MirrorBlackStruct>();
            emit boolValueChanged("hormirror", flags.mirror);
            emit boolValueChanged("blackground", flags.black);
        }
        break;
    }
    case PromptNameManager:
        applyPrompt(value, scene);
        break;
    case ComboBoxManager:
        applyComboBox(key, value, scene);
        break;
    case SpinBoxManager:
        emit doubleValueChanged(name.constData(), value.value<SpinBoxStruct>().value);
        break;
    case LineEditManager:
        applyLineEdit(key, value);
        break;
    case CheckBoxManager: {
        const bool checked = value.value<CheckBoxStruct>().checked;
        // "memory" goes out as a bool, while "fill" goes out as 1.0 or 0.0 through the double
        // signal.
        if (key == QLatin1String("memory"))
            emit boolValueChanged(name.constData(), checked);
        else
            emit doubleValueChanged(name.constData(), checked ? 1.0 : 0.0);
        break;
    }
    case SliderManager:
        emit intValueChanged(name.constData(), value.value<SliderStruct>().value);
        break;
    case ContentManager:
        applyContent(value, scene);
        break;
    case ImageManager: {
        const auto record = value.value<ImageWidgetStruct>();
        const auto picture = record.value.value<ImageEmbedStruct>();
        // A "browser" record without an image carries the picked file as a plain string, which is
        // sent in both path fields with embedding off.
        if (record.title == QLatin1String("browser") && picture.image.isEmpty()) {
            const QString url = record.value.toString();
            emit customValueChanged("browserfile", QVariant::fromValue(ImageEmbedStruct{url, url, false}));
        } else {
            emit stringValueChanged("imgurl", picture.imageUrl);
            emit stringValueChanged("image", picture.image);
            emit boolValueChanged("embeddocument", picture.embedded);
        }
        break;
    }
    case RichTextManager:
        emit stringValueChanged("richtext", value.value<RichTextButtonStruct>().text);
        break;
    case ManagerCount:
        break;
    }
}

// Editable boxes act on the typed text, others on the chosen index; the share field box is handed
// to applyShareField.
void ItemProWidget::applyComboBox(const QString &key, const QVariant &value, GraphicsScene *scene)
{
    const auto record = value.value<ComboBoxStruct>();
    const QByteArray name = key.toUtf8();
    if (record.editable) {
        if (key == QLatin1String("fontfamily")) {
            // A typed family is matched to a listed one exactly or by its beginning; text that
            // matches no family sends nothing, so the item keeps its font.
            const QString family = ItemManager::getInstance()->matchFontFamily(record.editText);
            if (!family.isEmpty())
                emit stringValueChanged("fontfamily", family);
        } else if (key == QLatin1String("fontsize")) {
            // A size still being typed ("12." or an emptied box) changes nothing yet.
            if (record.editText.isEmpty() || record.editText.endsWith(QLatin1Char('.')))
                return;
            emit stringValueChanged("fontsize", record.editText);
            // The row is read back at once, so the box shows the size the item actually took.
            updatePropertyValue(QStringLiteral("fontsize"), true);
        } else if (key == QLatin1String("sharefield")) {
            applyShareField(value, scene);
        } else {
            emit stringValueChanged(name.constData(), record.editText);
        }
        return;
    }
    if (key == QLatin1String("density")) {
        // Density goes out as the text BarcodeTypeManager gives for the chosen index at the
        // paper's printer resolution.
        emit stringValueChanged("density",
                                BarcodeTypeManager::getInstance().getDensity(record.currentIndex, printerDpiOf(scene)));
    } else if (PanelKeyTable::rebuildsPanel(key)) {
        emit intValueChanged(name.constData(), record.currentIndex);
        rebuild(scene);
    } else if (key == QLatin1String("thickness") || key == QLatin1String("quietzone")) {
        // These two values are one higher than the list position: index 0 sends 1.
        emit intValueChanged(name.constData(), record.currentIndex + 1);
    } else {
        emit intValueChanged(name.constData(), record.currentIndex);
    }
}

void ItemProWidget::applyLineEdit(const QString &key, const QVariant &value)
{
    const QString text = value.value<LineEditStruct>().text;
    const QByteArray name = key.toUtf8();
    const bool number = PanelKeyTable::isIntegerText(key) || key == QLatin1String("textoffset");
    // An emptied number field is input still being typed: an empty repeat
    // would otherwise count as 0 and print one serial throughout.
    if (number && text.isEmpty())
        return;
    if (PanelKeyTable::isIntegerText(key)) {
        bool ok = false;
        const int n = text.toInt(&ok, 10);
        if (ok)
            emit intValueChanged(name.constData(), n);
    } else if (key == QLatin1String("textoffset")) {
        emit doubleValueChanged(name.constData(), text.toDouble());
    } else {
        emit stringValueChanged(name.constData(), text);
    }
}

// before is read from m_lastPrompt before it is overwritten, so the merge compares against what
// the panel showed. One item gets its lists through the signals; several items have each merged
// list written straight on the item and the scene repainted. The content row is then re-read,
// since its prompt entries came from the same lists.
void ItemProWidget::applyPrompt(const QVariant &value, GraphicsScene *scene)
{
    const auto prompt = value.value<PromptNameStruct>().value.value<KeyPromptStruct>();
    const auto before = m_lastPrompt.value<PromptNameStruct>().value.value<KeyPromptStruct>();
    m_lastPrompt = value;
    const QList<QObject *> selected = objectsOf(scene->selectedItems());
    if (selected.size() <= 1) {
        emit intListValueChanged("keyinputlist", prompt.keyInputList);
        emit stringListValueChanged("promptnamelist", prompt.promptNameList);
    } else {
        // Entries shown blank because the items differ keep each item's own.
        for (QObject *object : selected) {
            object->setProperty("keyinputlist",
                                QVariant::fromValue(mergedInto(listOf<QList<int>>(object, "keyinputlist"),
                                                               before.keyInputList, prompt.keyInputList)));
            object->setProperty("promptnamelist",
                                mergedInto(listOf<QStringList>(object, "promptnamelist"), before.promptNameList,
                                           prompt.promptNameList));
        }
        scene->update();
    }
    updatePropertyValue(QStringLiteral("textlist"), true);
}

// Committing a name that is not listed adds it, with the kind of the current segment (0 when
// m_currentSegment is outside the lists). Committing an empty box while a name was shown removes
// that name, clears it at each selected item's current segment, rebuilds and stops.
void ItemProWidget::applyShareField(const QVariant &value, GraphicsScene *scene)
{
    const auto record = value.value<ComboBoxStruct>();
    ItemManager *registry = ItemManager::getInstance();
    const QString &text = record.editText;
    const bool listed = registry->getShareFieldNames().contains(text);
    bool added = false;
    const QList<QObject *> selected = objectsOf(scene->selectedItems());

    if (record.committed == 1) {
        if (!text.isEmpty()) {
            if (!listed) {
                registry->addShareField(text, m_segmentKinds.value(m_currentSegment));
                added = true;
            }
        } else if (!record.itemText.isEmpty()) {
            registry->removeShareField(record.itemText);
            for (QObject *object : selected) {
                const int ci = object->property("currentindex").toInt();
                QStringList names = listOf<QStringList>(object, "sharefieldnamelist");
                if (ci >= 0 && ci < names.size()) {
                    names[ci] = QString();
                    object->setProperty("sharefieldnamelist", names);
                }
            }
            rebuild(scene);
            return;
        }
    }
    // Example: text still being typed that is not a listed name changes nothing, and only rebuilds
    // when it equals the name shown; choosing a listed name goes on even without a commit.
    const bool apply = record.committed == 1 && !text.isEmpty();
    if (!apply && !listed) {
        if (record.itemText == text)
            rebuild(scene);
        return;
    }

    // The text, kind and column of the segment that already carries the name.
    QString sourceText;
    int sourceKind = 0;
    QString sourceData;
    const PaperItem *paper = scene->getPaperItem();
    const QList<QGraphicsItem *> labelItems = paper ? paper->getAllChildItems() : QList<QGraphicsItem *>();
    for (QObject *object : objectsOf(labelItems)) {
        if (!isSegmentItem(object))
            continue;
        const int index = object->property("currentindex").toInt();
        const QStringList names = listOf<QStringList>(object, "sharefieldnamelist");
        if (index < 0 || index >= names.size() || names.at(index) != text)
            continue;
        sourceText = listOf<QStringList>(object, "textlist").value(index);
        sourceKind = listOf<QList<int>>(object, "datasourcelist").value(index);
        if (sourceKind == 1)
            sourceData = listOf<QStringList>(object, "currentdatalist").value(index);
        break;
    }
    // Selected segment items whose current segment already carries the name are skipped. The
    // others take the name and, when a carrier was found, its text and kind, and its column for
    // kind 1.
    for (QObject *object : selected) {
        if (!isSegmentItem(object))
            continue;
        const int index = object->property("currentindex").toInt();
        QStringList names = listOf<QStringList>(object, "sharefieldnamelist");
        if (index < 0 || index >= names.size() || names.at(index) == text)
            continue;
        if (!sourceText.isEmpty()) {
            QStringList texts = listOf<QStringList>(object, "textlist");
            QList<int> kinds = listOf<QList<int>>(object, "datasourcelist");
            if (index < texts.size() && index < kinds.size()) {
                texts[index] = sourceText;
                kinds[index] = sourceKind;
                object->setProperty("datasourcelist", QVariant::fromValue(kinds));
                object->setProperty("textlist", texts);
            }
            QStringList data = listOf<QStringList>(object, "currentdatalist");
            if (sourceKind == 1 && !sourceData.isEmpty() && index < data.size()) {
                data[index] = sourceData;
                object->setProperty("currentdatalist", data);
            }
        }
        names[index] = text;
        object->setProperty("sharefieldnamelist", names);
        // Relayed to every selected item, one item's list would replace the others'.
        if (selected.size() == 1)
            emit stringListValueChanged("sharefieldnamelist", names);
    }
    // A new name, or one equal to the name shown, rebuilds the panel so the box's list and the
    // rows follow.
    if (added || record.itemText == text)
        rebuild(scene);
}

// The current segment's shared field is retyped first; index -1 makes setShareField find the field
// by name and change only its kind.
void ItemProWidget::applyContent(const QVariant &value, GraphicsScene *scene)
{
    const auto data = value.value<ContentStruct>().value.value<TextDataStruct>();
    const int ci = data.currentIndex;
    const QString shareName = data.shareFieldNameList.value(ci);
    ItemManager *registry = ItemManager::getInstance();
    if (!shareName.isEmpty())
        registry->setShareField(shareName, data.dataSourceList.value(ci), -1);

    const QList<QObject *> selected = objectsOf(scene->selectedItems());
    // Code 3 on a segment of kind 2 sends, for each segment item or table, that item's serial text
    // list with the current entry replaced by the new text.
    if (data.changeCode == 3 && data.dataSourceList.value(ci) == 2) {
        for (QObject *object : selected) {
            if (!isSegmentItem(object, true))
                continue;
            QStringList serials = listOf<QStringList>(object, "seriestextlist");
            if (ci >= 0 && ci < serials.size()) {
                serials[ci] = data.textList.value(ci);
                emit stringListValueChanged("seriestextlist", serials);
            }
        }
    }

    // With several items the current segment index is not sent, so each item keeps its own.
    if (selected.size() <= 1)
        emit intValueChanged("currentindex", ci);
    // spreadContentLists reads m_lastContent as the value shown before the edit, so it must run
    // before m_lastContent takes the new value.
    spreadContentLists(data, scene);
    m_lastContent = value;

    // Example: editing only the current segment's text keeps the panel; changing a kind or moving
    // to another segment rebuilds it and remembers the new lists. Nothing is compared when no
    // segment kinds were remembered.
    if (!m_segmentKinds.isEmpty()) {
        const bool onlyTexts = m_segmentTexts != data.textList && m_segmentKinds == data.dataSourceList &&
                               m_currentSegment == ci;
        if (!onlyTexts) {
            rebuild(scene);
            m_segmentTexts = data.textList;
            m_segmentKinds = data.dataSourceList;
            m_currentSegment = ci;
        }
    }

    const PaperItem *paper = scene->getPaperItem();
    const QList<QObject *> labelItems = objectsOf(paper ? paper->getAllChildItems() : QList<QGraphicsItem *>());
    // Code 1 spreads the new kind to every segment item on the paper that uses the shared name, at
    // the first position where the name appears in that item's list, and then rebuilds.
    if (data.changeCode == 1) {
        if (!shareName.isEmpty()) {
            for (QObject *object : labelItems) {
                if (!isSegmentItem(object))
                    continue;
                const int index = listOf<QStringList>(object, "sharefieldnamelist").indexOf(shareName);
                QList<int> kinds = listOf<QList<int>>(object, "datasourcelist");
                if (index >= 0 && index < kinds.size()) {
                    kinds[index] = data.dataSourceList.value(ci);
                    object->setProperty("datasourcelist", QVariant::fromValue(kinds));
                }
            }
        }
        rebuild(scene);
    } else if (data.changeCode == 2 && !shareName.isEmpty()) {
        for (QObject *object : labelItems) {
            if (!isSegmentItem(object))
                continue;
            const int index = listOf<QStringList>(object, "sharefieldnamelist").indexOf(shareName);
            if (index < 0 || listOf<QList<int>>(object, "datasourcelist").value(index, -1) != 1)
                continue;
            QStringList columns = listOf<QStringList>(object, "currentdatalist");
            if (index < columns.size() && ci >= 0 && ci < data.currentDataList.size()) {
                columns[index] = data.currentDataList.at(ci);
                object->setProperty("currentdatalist", columns);
            }
        }
    }
}

// The content's lists go to the selected items. One item, or items that all
// showed their own lists, take them as sent; where the panel showed blanks
// because the items differ, each item keeps what the user did not change.
void ItemProWidget::spreadContentLists(const TextDataStruct &data, GraphicsScene *scene)
{
    // With several items each one's own lists are merged with the edit and only what changed is
    // written on the item, followed by the first-create flag and a repaint; one item or none gets
    // every list through the signals below.
    const QList<QObject *> selected = objectsOf(scene->selectedItems());
    const auto before = m_lastContent.value<ContentStruct>().value.value<TextDataStruct>();
    if (selected.size() > 1) {
        for (QObject *object : selected) {
            const TextDataStruct original = PanelKeyTable::segmentsOf(object);
            TextDataStruct own = original;
            SegmentLists::mergeEdit(own, before, data);
            SegmentLists::writeChanged(object, original, own);
        }
        emit boolValueChanged("firstcreate", data.firstCreate);
        scene->update();
        return;
    }
    // The lists go out one signal per list in this fixed order, so a listener sees the texts and
    // kinds before the prompt, date, time and shared field lists.
    emit stringListValueChanged("textlist", data.textList);
    emit intListValueChanged("datasourcelist", data.dataSourceList);
    emit boolValueChanged("firstcreate", data.firstCreate);
    emit intListValueChanged("keyinputlist", data.keyInputList);
    emit stringListValueChanged("promptnamelist", data.promptNameList);
    emit intListValueChanged("promptindexlist", data.promptIndexList);
    emit stringListValueChanged("currentdatalist", data.currentDataList);
    emit intListValueChanged("addorsublist", data.addOrSubList);
    emit intListValueChanged("repeatlist", data.repeatList);
    emit intListValueChanged("intervallist", data.intervalList);
    emit boolListValueChanged("memorylist", data.memoryList);
    emit intListValueChanged("dateformatlist", data.dateFormatList);
    emit intListValueChanged("yearlist", data.yearList);
    emit intListValueChanged("monthlist", data.monthList);
    emit intListValueChanged("daylist", data.dayList);
    emit intListValueChanged("timeformatlist", data.timeFormatList);
    emit intListValueChanged("hourlist", data.hourList);
    emit intListValueChanged("minutelist", data.minuteList);
    emit intListValueChanged("secondlist", data.secondList);
    emit stringListValueChanged("sharefieldnamelist", data.shareFieldNameList);
}
