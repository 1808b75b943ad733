/*
 * The label-editing canvas: one scene per document, holding a single PaperItem under which the
 * label items live. It sends mouse input either to rubber-band selection or to the item factory of
 * the chosen tool, and turns arrow and Tab keys into undoable steps. It relays property-panel
 * edits as signals and gathers the commands they cause into one undo step. It keeps the main
 * window's property panel and action states in line with the selection. Most menu commands pass
 * the scene to helpers such as SceneClipboard, ItemAlignment and SelectionEdits.
 * createItemFactories does nothing until createPaperItem has made the paper.
 */
#include "GraphicsScene.h"

#include "AppWindows.h"
#include "BaseItem.h"
#include "FileItemData.h"
#include "NetworkServer.h"
#include "PathHelpers.h"
#include "PictureFile.h"
#include "BarcodeItemFactory.h"
#include "CCustomMenu.h"
#include "EllipseItemFactory.h"
#include "FontIconItemFactory.h"
#include "ImageItemFactory.h"
#include "ItemFactory.h"
#include "ItemManager.h"
#include "ItemAlignment.h"
#include "ItemMotion.h"
#include "ItemsPropertyValueUndoCommand.h"
#include "ItemsRotateUndoCommand.h"
#include "KeyboardSteps.h"
#include "MoveItemsUndoCommand.h"
#include "SceneClipboard.h"
#include "SceneContextMenu.h"
#include "SelectionBatch.h"
#include "SelectionEdits.h"
#include "LineItemFactory.h"
#include "MainWidget.h"
#include "PaperItem.h"
#include "QRCodeItemFactory.h"
#include "RectItemFactory.h"
#include "RichTextItemFactory.h"
#include "TableCellEditRecorder.h"
#include "TableItem.h"
#include "TableItemFactory.h"
#include "TextDataStruct.h"
#include "TextItemFactory.h"
#include "TriangleItemFactory.h"
#include "UnitConversion.h"

#include <QAction>
#include <QApplication>
#include <QThread>
#include <QFileInfo>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsTextItem>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QCursor>
#include <QDateTime>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QUndoStack>
#include <algorithm>
#include <functional>

namespace {

// The scene of the active tab, set through setCurrentScene; the QPointer turns to null when that
// scene is destroyed.
QPointer<GraphicsScene> currentSceneInstance;

// The drawing tool of each item kind; kinds without a tool (groups, watermarks)
// make create mode do nothing.
const std::pair<int, std::function<ItemFactory *(PaperItem *)>> kItemFactories[] = {
    {1, [](PaperItem *paper) { return new LineItemFactory(paper); }},
    {2, [](PaperItem *paper) { return new RectItemFactory(paper); }},
    {3, [](PaperItem *paper) { return new EllipseItemFactory(paper); }},
    {4, [](PaperItem *paper) { return new TriangleItemFactory(paper); }},
    {5, [](PaperItem *paper) { return new TextItemFactory(paper); }},
    {6, [](PaperItem *paper) { return new ImageItemFactory(paper); }},
    {7, [](PaperItem *paper) { return new BarcodeItemFactory(paper); }},
    {8, [](PaperItem *paper) { return new QRCodeItemFactory(paper); }},
    {9, [](PaperItem *paper) { return new RichTextItemFactory(paper); }},
    {10, [](PaperItem *paper) { return new FontIconItemFactory(paper); }},
    {12, [](PaperItem *paper) { return new TableItemFactory(paper); }},
};

// Only these kinds are checked for shared field names when an in-place text edit is spread to
// other items.
bool carriesSegments(const QGraphicsObject *item)
{
    const int kind = item->property("itemtype").toInt();
    return kind == 5 || kind == 7 || kind == 8; // text, barcode, two-dimensional code
}

// Puts the text into the first segment of the item that belongs to the shared
// field, and into its serial text when that segment is a serial number.
void applySharedText(QGraphicsObject *item, const QString &shareName, const QString &text)
{
    // indexOf gives -1 when the item does not name the field, and then neither list is touched.
    // For example, names {"", "sku"} with shareName "sku" give position 1, so texts[1] becomes the
    // text.
    const int position = item->property("sharefieldnamelist").toStringList().indexOf(shareName);
    QStringList texts = item->property("textlist").toStringList();
    if (position >= 0 && position < texts.size()) {
        texts[position] = text;
        item->setProperty("textlist", texts);
    }
    // The bounds are checked on each list separately, because a list read from the item may be
    // shorter than its name list.
    const QList<int> kinds = item->property("datasourcelist").value<QList<int>>();
    QStringList serialTexts = item->property("seriestextlist").toStringList();
    if (position >= 0 && position < kinds.size() && kinds.at(position) == 2 &&
        position < serialTexts.size()) {
        serialTexts[position] = text;
        item->setProperty("seriestextlist", serialTexts);
    }
}

// Copies every segment list of an item from its dynamic properties into one TextDataStruct, the
// value the undo command stores for that item. A property that is missing gives an empty list, or
// false and 0.
TextDataStruct textDataOf(const QObject *item)
{
    TextDataStruct data;
    data.firstCreate = item->property("firstcreate").toBool();
    data.currentIndex = item->property("currentindex").toInt();
    data.textList = item->property("textlist").toStringList();
    data.dataSourceList = item->property("datasourcelist").value<QList<int>>();
    data.keyInputList = item->property("keyinputlist").value<QList<int>>();
    data.promptNameList = item->property("promptnamelist").toStringList();
    data.promptIndexList = item->property("promptindexlist").value<QList<int>>();
    data.currentDataList = item->property("currentdatalist").toStringList();
    data.addOrSubList = item->property("addorsublist").value<QList<int>>();
    data.repeatList = item->property("repeatlist").value<QList<int>>();
    data.intervalList = item->property("intervallist").value<QList<int>>();
    data.memoryList = item->property("memorylist").value<QList<bool>>();
    data.dateFormatList = item->property("dateformatlist").value<QList<int>>();
    data.yearList = item->property("yearlist").value<QList<int>>();
    data.monthList = item->property("monthlist").value<QList<int>>();
    data.dayList = item->property("daylist").value<QList<int>>();
    data.timeFormatList = item->property("timeformatlist").value<QList<int>>();
    data.hourList = item->property("hourlist").value<QList<int>>();
    data.minuteList = item->property("minutelist").value<QList<int>>();
    data.secondList = item->property("secondlist").value<QList<int>>();
    data.shareFieldNameList = item->property("sharefieldnamelist").toStringList();
    return data;
}

} // namespace

// m_dataFileKey is taken once for each scene, here, from newDataFileKey.
GraphicsScene::GraphicsScene(QObject *parent)
    : QGraphicsScene(parent), m_undoStack(new QUndoStack(this)), m_dataFileKey(newDataFileKey()),
      m_contextMenu(std::make_unique<SceneContextMenu>(*this))
{
    // The registration lets TextDataStruct values be carried in QVariant and in queued signals.
    qRegisterMetaType<TextDataStruct>("TextDataStruct");
    // The application-wide filter lets closeTextEditorOutside see presses on any widget, not only
    // on this scene's view.
    if (qApp)
        qApp->installEventFilter(this);
    connect(this, &QGraphicsScene::selectionChanged, this, &GraphicsScene::selectionChangedSlot);
}

QString GraphicsScene::newDataFileKey()
{
    // The time in milliseconds, raised past the last key handed out, so that
    // scenes made within one millisecond still get data sources of their own.
    static qint64 lastKey = 0;
    // For example, two calls in the same millisecond 1000 return 1000 and then 1001; a clock set
    // back still yields lastKey + 1.
    lastKey = std::max(QDateTime::currentMSecsSinceEpoch(), lastKey + 1);
    return QString::number(lastKey);
}

GraphicsScene::~GraphicsScene()
{
    // Commands may still hold items taken off the label; they let go of them
    // before the scene deletes the items it owns. The emptied stack tells
    // nobody: the document is going away.
    m_undoStack->disconnect();
    delete m_undoStack;
    m_undoStack = nullptr;
}

GraphicsScene *GraphicsScene::currentScene()
{
    // The active tab's scene is the GUI thread's: labels that print and export
    // jobs build on their own threads have no current scene to reach.
    if (QThread::currentThread() != qApp->thread())
        return nullptr;
    return currentSceneInstance;
}

void GraphicsScene::setCurrentScene(GraphicsScene *scene)
{
    currentSceneInstance = scene;
}

void GraphicsScene::createPaperItem(const PaperProperty &property)
{
    // A second call keeps the first paper and ignores the new property.
    if (m_paperItem)
        return;
    setSceneRect(UnitConversion::getScreenRect());
    m_paperItem = new PaperItem;
    addItem(m_paperItem);
    // A copy is used because loadBackground fills in the picture or clears the path before the
    // paper gets the record.
    PaperProperty record = property;
    loadBackground(record);
    m_paperItem->setPaperProperty(record);
}

QImage GraphicsScene::loadBackgroundPicture(const QString &path)
{
    // Only a regular file is read: a FIFO or a device named by a document
    // would block the program.
    const QFileInfo file(path);
    // An empty path, a missing file or a directory gives a null image.
    if (path.isEmpty() || !file.isFile())
        return QImage();
    QImage picture = PictureFile::load(path, {"JPG", "PNG"});
    // Only files at or above PictureFile::kLargeFileBytes are shrunk, and only when decoding
    // succeeded.
    if (file.size() >= PictureFile::kLargeFileBytes && !picture.isNull())
        picture = PictureFile::shrunkToLongSide(picture);
    return picture;
}

void GraphicsScene::loadBackground(PaperProperty &property) const
{
    // A local file that exists wins over a cloud address.
    if (!property.background.isEmpty() && QFileInfo(property.background).isFile()) {
        property.backgroundImage = loadBackgroundPicture(property.background);
        return;
    }
    // A path naming no regular file is cleared before the cloud address is tried.
    property.background.clear();
    if (property.bgurl.isEmpty())
        return;
    // The picture kept in the cloud arrives later through the main window.
    FileItemData file;
    // The cloud request gets the address together with the name and suffix taken from it; nothing
    // is set on the paper here.
    file.kind = FileType::CloudBackground;
    file.fileUrl = property.bgurl;
    file.name = baseNameOfPath(property.bgurl);
    file.extension = suffixOfPath(property.bgurl);
    NetworkServer::getInstance()->getCloudFileRequest(QVariant::fromValue(file));
}

// Maps every child of the paper to its rotation, cut to whole degrees, so 45.7 is saved as 45. The
// map is empty when there is no paper, and restoreItemRotations takes it back.
QMap<QGraphicsItem *, int> GraphicsScene::saveItemRotations() const
{
    QMap<QGraphicsItem *, int> rotations;
    if (m_paperItem)
        for (QGraphicsItem *item : m_paperItem->getAllChildItems())
            rotations.insert(item, int(item->rotation()));
    return rotations;
}

void GraphicsScene::clearItemRotations()
{
    if (!m_paperItem)
        return;
    // Only children that are BaseItem objects are reset; other children keep their angle.
    for (QGraphicsItem *item : m_paperItem->getAllChildItems())
        if (auto *labelItem = qobject_cast<BaseItem *>(item->toGraphicsObject()))
            labelItem->setItemRotation(0);
}

void GraphicsScene::restoreItemRotations(const QMap<QGraphicsItem *, int> &rotations)
{
    // The keys are used as raw item pointers, so the map must hold no item deleted since it was
    // saved.
    for (auto entry = rotations.constBegin(); entry != rotations.constEnd(); ++entry)
        if (auto *labelItem = qobject_cast<BaseItem *>(entry.key()->toGraphicsObject()))
            labelItem->setItemRotation(entry.value());
}

void GraphicsScene::selectionChangedSlot()
{
    // Within one action the scene reacts once, when the action is over.
    if (SelectionBatch::isOpen()) {
        // The deferred change comes back through the batch, and the rest of this slot is skipped
        // for now.
        SelectionBatch::deferSelectionChange(this);
        return;
    }
    const QList<QGraphicsItem *> selected = selectedItems();
    auto *mainWidget = qobject_cast<MainWidget *>(AppWindows::mainWindow());
    // While the mouse is held, the property panel is left alone; mouseReleaseEvent and
    // contextMenuEvent call this slot again once the press is over.
    if (!m_mousePressed) {
        if (!selected.isEmpty())
            ItemManager::getInstance()->showItemsProperty(selected);
        else if (mainWidget)
            mainWidget->addPropertyWidget(nullptr);
    }
    // Action states follow the selection even during a press.
    if (mainWidget)
        mainWidget->updateSelectionActionState(selected);
    // selectionShown fires on each handled change, including a change to an empty selection.
    emit selectionShown();
}

void GraphicsScene::selectPrinterChangedSlot(const QString &, int, int dpi)
{
    // Only the dpi is kept on the paper; the printer name and the other int are ignored.
    if (m_paperItem)
        m_paperItem->setProperty("printerdpi", dpi);
}

void GraphicsScene::allSelectActionSlot(bool)
{
    if (auto *mainWidget = qobject_cast<MainWidget *>(AppWindows::mainWindow()))
        mainWidget->action_allselect_triggered();
}

void GraphicsScene::labelSettingActionSlot(bool)
{
    if (auto *mainWidget = qobject_cast<MainWidget *>(AppWindows::mainWindow()))
        mainWidget->action_papersettings_triggered();
}

bool GraphicsScene::eventFilter(QObject *watched, QEvent *event)
{
    // Qt hands one press to the window and then to the widget: the widget's
    // is enough.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
        closeTextEditorOutside(static_cast<QMouseEvent *>(event)->globalPos());
    // The event is always passed on; the filter never consumes it.
    return QGraphicsScene::eventFilter(watched, event);
}

void GraphicsScene::closeTextEditorOutside(const QPoint &globalPos)
{
    // Only the first view is used; a scene without a view does nothing.
    QGraphicsView *view = views().value(0);
    if (!view)
        return;
    const QPointF point = view->mapToScene(view->viewport()->mapFromGlobal(globalPos));
    QGraphicsTextItem *editor = nullptr;
    // A press inside any text editor keeps all of them open. Otherwise the last one found in
    // descending stacking order, the bottom-most, is told to finish.
    for (QGraphicsItem *item : items(Qt::DescendingOrder)) {
        if (item->type() != QGraphicsTextItem::Type)
            continue;
        editor = static_cast<QGraphicsTextItem *>(item);
        if (item->sceneBoundingRect().contains(point))
            return;
    }
    if (editor)
        QMetaObject::invokeMethod(editor, "focusOutSignal");
}

void GraphicsScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    // Only URL lists are accepted; any other drag is refused at entry.
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void GraphicsScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    // The scene accepts every move itself, so items never receive drag moves.
    event->accept();
}

// The event is consumed without action, so items get no drop either.
void GraphicsScene::dropEvent(QGraphicsSceneDragDropEvent *)
{
    // Drops are opened by the host window.
}

void GraphicsScene::createItemFactories()
{
    if (!m_paperItem)
        return;
    // Each call replaces the factories held for these kinds, deleting the ones from a previous
    // call.
    for (const auto &entry : kItemFactories)
        m_itemFactories[entry.first].reset(entry.second(m_paperItem));
}

ItemFactory *GraphicsScene::itemFactory(int itemType) const
{
    const auto found = m_itemFactories.find(itemType);
    // Null for kinds that have no tool, such as 11, and for every kind before createItemFactories
    // has run.
    return found == m_itemFactories.end() ? nullptr : found->second.get();
}

void GraphicsScene::setOperateMode(int mode)
{
    m_operateMode = mode;
    // Create mode turns rubber-band selection off, so the drag goes to the tool instead.
    if (QGraphicsView *view = views().value(0))
        view->setDragMode(mode == CreateMode ? QGraphicsView::NoDrag : QGraphicsView::RubberBandDrag);
}

// Selected items whose lock property is true are left out, and so are items that are not
// QGraphicsObjects.
QList<QGraphicsItem *> GraphicsScene::getSelectedUnlockedItems() const
{
    QList<QGraphicsItem *> unlocked;
    for (QGraphicsItem *item : selectedItems()) {
        const QGraphicsObject *object = item->toGraphicsObject();
        if (object && !object->property("lock").toBool())
            unlocked.append(item);
    }
    return unlocked;
}

QList<QRectF> GraphicsScene::getSelectedItemsGeometry() const
{
    return getItemsGeometry(getSelectedUnlockedItems());
}

QList<QRectF> GraphicsScene::getItemsGeometry(const QList<QGraphicsItem *> &items)
{
    QList<QRectF> geometry;
    for (const QGraphicsItem *item : items) {
        const QGraphicsObject *object = item->toGraphicsObject();
        // The size comes from the w and h properties, not from the bounding rect; a plain
        // QGraphicsItem gets an empty size at its position.
        const QSizeF size =
            object ? QSizeF(object->property("w").toDouble(), object->property("h").toDouble()) : QSizeF();
        geometry.append(QRectF(item->pos(), size));
    }
    return geometry;
}

QRectF GraphicsScene::getItemsBoundingRect(const QList<QGraphicsItem *> &items)
{
    QRectF bounds;
    // For example, (0,0,10,10) and (20,5,5,5) unite to (0,0,25,15). An empty list gives a zero
    // rect at the origin.
    for (const QGraphicsItem *item : items)
        bounds = bounds.isNull() ? item->sceneBoundingRect() : bounds.united(item->sceneBoundingRect());
    return bounds.isNull() ? QRectF(0, 0, 0, 0) : bounds;
}

void GraphicsScene::relayPropertyPanel(QObject *panel)
{
    // The item values pass through as panel edits; the custom value is the
    // main window's and passes straight on.
    static const std::pair<const char *, const char *> itemValueRelays[] = {
        {SIGNAL(boolValueChanged(const char *, bool)), SLOT(relayBoolValue(const char *, bool))},
        {SIGNAL(intValueChanged(const char *, int)), SLOT(relayIntValue(const char *, int))},
        {SIGNAL(doubleValueChanged(const char *, double)), SLOT(relayDoubleValue(const char *, double))},
        {SIGNAL(stringValueChanged(const char *, const QString &)),
         SLOT(relayStringValue(const char *, const QString &))},
        {SIGNAL(boolListValueChanged(const char *, QList<bool>)),
         SLOT(relayBoolListValue(const char *, QList<bool>))},
        {SIGNAL(intListValueChanged(const char *, QList<int>)),
         SLOT(relayIntListValue(const char *, QList<int>))},
        {SIGNAL(stringListValueChanged(const char *, QStringList)),
         SLOT(relayStringListValue(const char *, QStringList))},
    };
    // Only one panel is relayed at a time; every connection from the old panel to this scene is
    // dropped first.
    if (m_relayedPanel)
        disconnect(m_relayedPanel, nullptr, this, nullptr);
    m_relayedPanel = panel;
    if (!panel)
        return;
    // Each panel value signal goes to a relay slot of the same type, which wraps the re-emit in
    // runPanelEdit.
    for (const auto &relay : itemValueRelays)
        connect(panel, relay.first, this, relay.second);
    // This is a signal-to-signal connection, so whatever the custom value causes is not gathered
    // into an undo step here.
    connect(panel, SIGNAL(customValueChanged(const char *, const QVariant &)), this,
            SIGNAL(customValueChanged(const char *, const QVariant &)));
}

void GraphicsScene::runPanelEdit(const std::function<void()> &edit)
{
    // A nested call, such as an edit that emits another panel value, runs inside the outer step
    // instead of opening one of its own.
    if (m_panelEditOpen) {
        edit();
        return;
    }
    QList<QUndoCommand *> commands;
    {
        // The rollback resets the flag when the block ends, so later commands go straight to the
        // stack again.
        const QScopedValueRollback<bool> open(m_panelEditOpen, true);
        // The recorder is built over the selection before edit() runs, and its commands are read
        // after it.
        const TableCellEditRecorder recorder(selectedItems());
        edit();
        // The grids go first, so they are undone last: a value command of the
        // same edit may set one value into every selected cell when undone.
        commands = recorder.commands() + m_panelEditCommands;
        // The list is emptied inside the block, before the flag drops, so the next edit starts
        // clean.
        m_panelEditCommands.clear();
    }
    pushAsOneStep(commands);
}

// While a panel edit is open, commands wait in the list; otherwise each one is pushed at once, and
// QUndoStack::push runs its redo.
void GraphicsScene::pushPanelCommand(QUndoCommand *command)
{
    if (m_panelEditOpen)
        m_panelEditCommands.append(command);
    else
        m_undoStack->push(command);
}

void GraphicsScene::pushAsOneStep(const QList<QUndoCommand *> &commands)
{
    // A single command is pushed bare, with no macro around it.
    if (commands.size() == 1) {
        m_undoStack->push(commands.first());
        return;
    }
    // An edit that produced no command leaves the stack untouched.
    if (commands.isEmpty())
        return;
    // The macro has empty text; undoing it undoes its commands in reverse push order.
    m_undoStack->beginMacro(QString());
    for (QUndoCommand *command : commands)
        m_undoStack->push(command);
    m_undoStack->endMacro();
}

void GraphicsScene::relayBoolValue(const char *key, bool value)
{
    // The lambda captures by reference, and it runs before this function returns, so key and value
    // are still valid.
    runPanelEdit([&] { emit boolValueChanged(key, value); });
}

void GraphicsScene::relayIntValue(const char *key, int value)
{
    runPanelEdit([&] { emit intValueChanged(key, value); });
}

void GraphicsScene::relayDoubleValue(const char *key, double value)
{
    runPanelEdit([&] { emit doubleValueChanged(key, value); });
}

void GraphicsScene::relayStringValue(const char *key, const QString &value)
{
    runPanelEdit([&] { emit stringValueChanged(key, value); });
}

// The list relays follow the same pattern, taking their lists by value.
void GraphicsScene::relayBoolListValue(const char *key, QList<bool> value)
{
    runPanelEdit([&] { emit boolListValueChanged(key, value); });
}

void GraphicsScene::relayIntListValue(const char *key, QList<int> value)
{
    runPanelEdit([&] { emit intListValueChanged(key, value); });
}

void GraphicsScene::relayStringListValue(const char *key, QStringList value)
{
    runPanelEdit([&] { emit stringListValueChanged(key, value); });
}

void GraphicsScene::onEditFocusOutTextChanged(QGraphicsItem *item, int index, const QString &text)
{
    // Writes text edited in place into segment index of the item, spreads it to items sharing that
    // segment's field, and records one undo step.
    QGraphicsObject *edited = item ? item->toGraphicsObject() : nullptr;
    if (!edited)
        return;
    QStringList textList = edited->property("textlist").toStringList();
    const QStringList shareNames = edited->property("sharefieldnamelist").toStringList();
    // The index has to be valid in both the text list and the share-name list, or the edit is
    // dropped.
    if (index < 0 || index >= textList.size() || index >= shareNames.size())
        return;
    textList[index] = text;

    if (auto *table = qobject_cast<TableItem *>(edited)) {
        // The text goes into every selected cell, so the step keeps the grid.
        const TableCellEditRecorder recorder({table});
        // The recorder sees the table before and after the property is set, and only its commands
        // form the step.
        table->setProperty("textlist", textList);
        pushAsOneStep(recorder.commands());
        return;
    }

    // Items that share the segment's field change with it; the command gets a
    // before and after pair for each of them.
    const QString shareName = shareNames.at(index);
    // The edited item is always first, so index 0 of the old and new values is its own.
    QList<QGraphicsObject *> affected{edited};
    // An empty field name shares with nobody, so only the edited item is affected.
    if (!shareName.isEmpty() && m_paperItem) {
        for (QGraphicsItem *candidate : m_paperItem->getAllChildItems()) {
            QGraphicsObject *object = candidate->toGraphicsObject();
            // A candidate joins if the name appears anywhere in its list and its kind is 5, 7 or
            // 8.
            if (object && object != edited && carriesSegments(object) &&
                object->property("sharefieldnamelist").toStringList().contains(shareName))
                affected.append(object);
        }
    }
    // The old values are taken before any property changes, in the same order as affected.
    QVariantList oldValues;
    for (QGraphicsObject *object : affected)
        oldValues.append(QVariant::fromValue(textDataOf(object)));

    // The edited item gets the text at index directly.
    edited->setProperty("textlist", textList);
    // applySharedText uses the first segment naming the field, which in the edited item may come
    // before index.
    if (!shareName.isEmpty())
        for (QGraphicsObject *object : affected)
            applySharedText(object, shareName, text);

    QList<QGraphicsItem *> items;
    QVariantList newValues;
    for (int i = 0; i < affected.size(); ++i) {
        // Each new value is its old snapshot with only textList read again from the item.
        TextDataStruct after = oldValues.at(i).value<TextDataStruct>();
        after.textList = affected.at(i)->property("textlist").toStringList();
        items.append(affected.at(i));
        newValues.append(QVariant::fromValue(after));
    }
    // This is pushed straight to the stack, not through runPanelEdit, so it is a step of its own.
    m_undoStack->push(
        new ItemsPropertyValueUndoCommand(items, QStringLiteral("textlist"), oldValues, newValues));
}

void GraphicsScene::dropFontIconItem(const QPoint &scenePos)
{
    // dynamic_cast gives null when the factory is missing or of another class, and then the drop
    // is ignored.
    auto *factory = dynamic_cast<FontIconItemFactory *>(itemFactory(FontIconItemType));
    if (!factory)
        return;
    // The selection is cleared before the item is made.
    cancelItemSelection();
    factory->createDropItem(scenePos);
    // The scene leaves create mode afterwards, whatever mode it was in.
    returnToSelectMode();
}

void GraphicsScene::cancelItemSelection()
{
    // While the batch is open, the selection handling waits until both the signal and the clear
    // are done.
    const SelectionBatch batch;
    if (auto *mainWidget = qobject_cast<MainWidget *>(AppWindows::mainWindow()))
        emit mainWidget->cancelItemSelected();
    clearSelection();
}

ItemFactory *GraphicsScene::activeFactory() const
{
    // Null in select mode, and in create mode when the type has no factory.
    return m_operateMode == CreateMode ? itemFactory(m_createItemType) : nullptr;
}

void GraphicsScene::returnToSelectMode()
{
    m_operateMode = SelectMode;
    // Type 0 has no factory, so create mode set later without a type does nothing.
    m_createItemType = 0;
    if (QGraphicsView *view = views().value(0)) {
        view->setDragMode(QGraphicsView::RubberBandDrag);
        view->viewport()->setCursor(Qt::ArrowCursor);
    }
}

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The flag is set before dispatch, so selection changes during the press skip the property
    // panel.
    m_mousePressed = true;
    if (m_operateMode == CreateMode) {
        // Any button starts a creation; without a tool the press does nothing.
        if (ItemFactory *factory = activeFactory()) {
            // The old selection is cleared before the tool starts drawing.
            cancelItemSelection();
            factory->mousePress(event);
        }
    } else {
        QGraphicsScene::mousePressEvent(event);
    }
    update();
}

void GraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The position is reported minus the top left of the paper's bounding rect; without a paper,
    // it is reported as it is.
    const QPointF paperOrigin = m_paperItem ? m_paperItem->boundingRect().topLeft() : QPointF();
    emit mouseMovePosSignal(event->scenePos() - paperOrigin);
    if (m_operateMode == CreateMode) {
        if (ItemFactory *factory = activeFactory())
            factory->mouseMove(event);
    } else {
        QGraphicsScene::mouseMoveEvent(event);
    }
    update();
}

void GraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // itemCreated fires on every release, in any mode, before anything else happens.
    emit itemCreated();
    if (m_mousePressed) {
        m_mousePressed = false;
        // The selection reached during the press is shown now that the flag is down.
        selectionChangedSlot();
    }
    if (m_operateMode == CreateMode) {
        if (ItemFactory *factory = activeFactory()) {
            factory->mouseRelease(event);
            // One drag creates one item, and then the tool is dropped.
            returnToSelectMode();
        }
    } else {
        QGraphicsScene::mouseReleaseEvent(event);
    }
    update();
}

void GraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Only a single selected item gets the double click (its editor or dialog);
    // on the bare label it opens the label set-up.
    const int selected = selectedItems().size();
    // Two or more selected items make the double click do nothing.
    if (selected == 1)
        QGraphicsScene::mouseDoubleClickEvent(event);
    else if (selected == 0)
        labelSettingActionSlot(false);
}

namespace {

// The arrow and Tab keys of the canvas; modifiers must match exactly.
struct KeyStep
{
    Qt::KeyboardModifiers modifiers;
    int key;
    // The member function run for the key; isEdit decides whether the key may become an undo step.
    void (GraphicsScene::*step)();
    bool isEdit; // an undoable change of the items
};

// Tab with any modifier, or an arrow with combined modifiers such as Ctrl+Shift+Up, matches no row
// and only reaches the signal.
const KeyStep kKeySteps[] = {
    {Qt::NoModifier, Qt::Key_Up, &GraphicsScene::moveItemsUp, true},
    {Qt::NoModifier, Qt::Key_Down, &GraphicsScene::moveItemsDown, true},
    {Qt::NoModifier, Qt::Key_Left, &GraphicsScene::moveItemsLeft, true},
    {Qt::NoModifier, Qt::Key_Right, &GraphicsScene::moveItemsRight, true},
    {Qt::NoModifier, Qt::Key_Tab, &GraphicsScene::selectNextItem, false},
    {Qt::ControlModifier, Qt::Key_Up, &GraphicsScene::nudgeItemsUp, true},
    {Qt::ControlModifier, Qt::Key_Down, &GraphicsScene::nudgeItemsDown, true},
    {Qt::ControlModifier, Qt::Key_Left, &GraphicsScene::nudgeItemsLeft, true},
    {Qt::ControlModifier, Qt::Key_Right, &GraphicsScene::nudgeItemsRight, true},
    {Qt::ShiftModifier, Qt::Key_Up, &GraphicsScene::resizeItemsUp, true},
    {Qt::ShiftModifier, Qt::Key_Down, &GraphicsScene::resizeItemsDown, true},
    {Qt::ShiftModifier, Qt::Key_Left, &GraphicsScene::resizeItemsLeft, true},
    {Qt::ShiftModifier, Qt::Key_Right, &GraphicsScene::resizeItemsRight, true},
};

// Any QGraphicsTextItem in the scene counts as an open editor, wherever it is.
bool hasTextEditor(const QGraphicsScene &scene)
{
    for (const QGraphicsItem *item : scene.items())
        if (item->type() == QGraphicsTextItem::Type)
            return true;
    return false;
}

} // namespace

bool GraphicsScene::event(QEvent *event)
{
    // The scene's own Tab handling would walk the focus chain and keep the
    // key from the item steps.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only plain Tab is diverted; Shift+Tab and every other key follow the usual path.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            keyPressEvent(key);
            // The key is accepted and reported as handled, so QGraphicsScene does not move the
            // focus as well.
            key->accept();
            return true;
        }
    }
    return QGraphicsScene::event(event);
}

void GraphicsScene::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must be equal, not merely contained, so an extra modifier makes the key miss.
    const auto found = std::find_if(std::begin(kKeySteps), std::end(kKeySteps), [event](const KeyStep &step) {
        return step.modifiers == event->modifiers() && step.key == event->key();
    });
    // While a text is edited in place the arrows belong to its editor.
    if (found != std::end(kKeySteps) && !(found->isEdit && hasTextEditor(*this))) {
        // The batch holds back selection reactions, such as the new selection from Tab, until the
        // step is over.
        const SelectionBatch batch;
        // The items and their geometry are read before the step, and the geometry again after it,
        // for the comparison.
        const QList<QGraphicsItem *> items = getSelectedUnlockedItems();
        const QList<QRectF> before = getSelectedItemsGeometry();
        (this->*found->step)();
        // Resize keys use the same command, because the rects carry w and h as well as position.
        const QList<QRectF> after = getSelectedItemsGeometry();
        // A key that moved nothing is no step and leaves the document as it was.
        if (found->isEdit && !items.isEmpty() && ItemMotion::changed(before, after))
            m_undoStack->push(new MoveItemsUndoCommand(items, before, after));
    }
    // Keys reach the text-bearing items and their editors through this signal
    // only; the scene's own focus handling is not used.
    emit onKeyPressEventSignal(event);
}

void GraphicsScene::keyReleaseEvent(QKeyEvent *event)
{
    // Key releases are not handled here; they only go out through the signal.
    emit onKeyReleaseEventSignal(event);
}

// The direction is a unit vector, and the distance per key is kMoveMM; the Ctrl and Shift variants
// below use kNudgeMM and kResizeMM.
void GraphicsScene::moveItemsUp()
{
    KeyboardSteps::move(*this, {0, -1}, KeyboardSteps::kMoveMM);
}
void GraphicsScene::moveItemsDown()
{
    KeyboardSteps::move(*this, {0, 1}, KeyboardSteps::kMoveMM);
}
void GraphicsScene::moveItemsLeft()
{
    KeyboardSteps::move(*this, {-1, 0}, KeyboardSteps::kMoveMM);
}
void GraphicsScene::moveItemsRight()
{
    KeyboardSteps::move(*this, {1, 0}, KeyboardSteps::kMoveMM);
}
void GraphicsScene::nudgeItemsUp()
{
    KeyboardSteps::move(*this, {0, -1}, KeyboardSteps::kNudgeMM);
}
void GraphicsScene::nudgeItemsDown()
{
    KeyboardSteps::move(*this, {0, 1}, KeyboardSteps::kNudgeMM);
}
void GraphicsScene::nudgeItemsLeft()
{
    KeyboardSteps::move(*this, {-1, 0}, KeyboardSteps::kNudgeMM);
}
void GraphicsScene::nudgeItemsRight()
{
    KeyboardSteps::move(*this, {1, 0}, KeyboardSteps::kNudgeMM);
}
void GraphicsScene::resizeItemsUp()
{
    KeyboardSteps::resize(*this, {0, -1}, KeyboardSteps::kResizeMM);
}
void GraphicsScene::resizeItemsDown()
{
    KeyboardSteps::resize(*this, {0, 1}, KeyboardSteps::kResizeMM);
}
void GraphicsScene::resizeItemsLeft()
{
    KeyboardSteps::resize(*this, {-1, 0}, KeyboardSteps::kResizeMM);
}
void GraphicsScene::resizeItemsRight()
{
    KeyboardSteps::resize(*this, {1, 0}, KeyboardSteps::kResizeMM);
}
// Tab changes only the selection, which is why its row is not an edit.
void GraphicsScene::selectNextItem()
{
    KeyboardSteps::selectNext(*this);
}

// The clipboard commands hand the whole scene to SceneClipboard, which works on its selection.
void GraphicsScene::copyItems()
{
    SceneClipboard::copy(*this);
}
void GraphicsScene::cutItems()
{
    SceneClipboard::cut(*this);
}
void GraphicsScene::deleteItems()
{
    SceneClipboard::remove(*this);
}
// atMenuPos is passed on as it is; the context menu's paste passes it through runPasteAtMenuPos.
void GraphicsScene::pasteItems(bool atMenuPos)
{
    SceneClipboard::paste(*this, atMenuPos);
}
void GraphicsScene::pasteImageItem()
{
    SceneClipboard::pastePicture(*this);
}

// Each alignment passes the scene and one edge or centre to ItemAlignment::align.
void GraphicsScene::topAlignment()
{
    ItemAlignment::align(*this, ItemAlignment::Top);
}
void GraphicsScene::bottomAlignment()
{
    ItemAlignment::align(*this, ItemAlignment::Bottom);
}
void GraphicsScene::leftAlignment()
{
    ItemAlignment::align(*this, ItemAlignment::Left);
}
void GraphicsScene::rightAlignment()
{
    ItemAlignment::align(*this, ItemAlignment::Right);
}
void GraphicsScene::horCenterAlignment()
{
    ItemAlignment::align(*this, ItemAlignment::HorizontalCentre);
}
void GraphicsScene::verCenterAlignment()
{
    ItemAlignment::align(*this, ItemAlignment::VerticalCentre);
}
// true spaces the items horizontally and false vertically.
void GraphicsScene::horEqualSpacing()
{
    ItemAlignment::spaceEqually(*this, true);
}
void GraphicsScene::verEqualSpacing()
{
    ItemAlignment::spaceEqually(*this, false);
}
void GraphicsScene::horSameSize()
{
    horEqualSpacing();
}
void GraphicsScene::verSameSize()
{
    verEqualSpacing();
}

// Each level command passes one of four moves to SelectionEdits::moveLevel.
void GraphicsScene::moveNextLevel()
{
    SelectionEdits::moveLevel(*this, SelectionEdits::OneDown);
}
void GraphicsScene::moveLastLevel()
{
    SelectionEdits::moveLevel(*this, SelectionEdits::OneUp);
}
void GraphicsScene::moveBottomLevel()
{
    SelectionEdits::moveLevel(*this, SelectionEdits::ToBottom);
}
void GraphicsScene::moveTopLevel()
{
    SelectionEdits::moveLevel(*this, SelectionEdits::ToTop);
}
void GraphicsScene::lockItems()
{
    SelectionEdits::toggleLock(*this);
}
void GraphicsScene::groupItems()
{
    SelectionEdits::group(*this);
}
void GraphicsScene::unGroupItems()
{
    SelectionEdits::ungroup(*this);
}

// The property name chosen here picks which font style SelectionEdits toggles.
void GraphicsScene::fontBoldToggle()
{
    SelectionEdits::toggleFontStyle(*this, "fontbold");
}
void GraphicsScene::fontItalicToggle()
{
    SelectionEdits::toggleFontStyle(*this, "fontitalic");
}
void GraphicsScene::fontUnderlineToggle()
{
    SelectionEdits::toggleFontStyle(*this, "fontunderline");
}
void GraphicsScene::fontStrikeoutToggle()
{
    SelectionEdits::toggleFontStyle(*this, "fontstrikeout");
}
void GraphicsScene::blackgroundToggle()
{
    SelectionEdits::toggleReverse(*this);
}

void GraphicsScene::rotateSelectedItems(int angle)
{
    const QList<QGraphicsItem *> selected = selectedItems();
    // No command is pushed for an empty selection; locked items are included, unlike in the key
    // steps.
    if (selected.isEmpty())
        return;
    // The command's redo, run by the push, turns the items.
    m_undoStack->push(new ItemsRotateUndoCommand(selected, angle));
}

// ---- zoom ---------------------------------------------------------------------

void GraphicsScene::setZoomFactor(double oldZoom, double newZoom)
{
    // An old zoom of zero would divide by zero, so nothing changes at all.
    if (oldZoom == 0)
        return;
    // The view is scaled by the ratio on top of its current transform, so 1.0 to 1.25 scales it by
    // 1.25.
    if (QGraphicsView *view = views().value(0))
        view->scale(newZoom / oldZoom, newZoom / oldZoom);
    auto *mainWidget = qobject_cast<MainWidget *>(AppWindows::mainWindow());
    if (!mainWidget)
        return;
    // Both zoom actions are enabled first, and then the one at its limit is turned off. For
    // example, 16 gives 16 × 1.25 = 20, so zoom in goes off; 0.5 gives 0.5 / 1.25 = 0.4, so zoom
    // out goes off.
    mainWidget->setActionStateChanged({{kZoomInActionId, true}, {kZoomOutActionId, true}});
    if (newZoom * 1.25 >= 20)
        mainWidget->setActionStateChanged({{kZoomInActionId, false}});
    else if (newZoom / 1.25 <= 0.4)
        mainWidget->setActionStateChanged({{kZoomOutActionId, false}});
}

void GraphicsScene::resizeSlot()
{
    auto *mainWidget = qobject_cast<MainWidget *>(AppWindows::mainWindow());
    if (!mainWidget || !m_paperItem)
        return;
    const double oldZoom = m_paperItem->zoomfactor();
    // The fit factor depends on the paper's width, height, rotation and dpi, all read from the
    // paper.
    const double newZoom = mainWidget->getFitZoomFactor(
        m_paperItem->w(), m_paperItem->h(), m_paperItem->rotate(), m_paperItem->property("dpi").toDouble());
    m_paperItem->setZoomfactor(newZoom);
    // The old factor was read before the new one was stored, because setZoomFactor scales by their
    // ratio.
    setZoomFactor(oldZoom, newZoom);
}

// ---- menu entries through the main window ---------------------------------------

void GraphicsScene::lockActionSlot(bool)
{
    // Each menu slot passes a main window action name and the scene's own step, as a lambda, to
    // SceneContextMenu::runMainWindowAction.
    SceneContextMenu::runMainWindowAction("action_lock_triggered", [this] { lockItems(); });
}
void GraphicsScene::groupActionSlot(bool)
{
    SceneContextMenu::runMainWindowAction("action_group_triggered", [this] { groupItems(); });
}
void GraphicsScene::unGroupActionSlot(bool)
{
    SceneContextMenu::runMainWindowAction("action_ungroup_triggered", [this] { unGroupItems(); });
}
void GraphicsScene::copyActionSlot(bool)
{
    SceneContextMenu::runMainWindowAction("action_copy_triggered", [this] { copyItems(); });
}
void GraphicsScene::cutActionSlot(bool)
{
    SceneContextMenu::runMainWindowAction("action_cut_triggered", [this] { cutItems(); });
}
void GraphicsScene::deleteActionSlot(bool)
{
    SceneContextMenu::runMainWindowAction("action_del_triggered", [this] { deleteItems(); });
}
void GraphicsScene::zoomFitActionSlot(bool)
{
    SceneContextMenu::runMainWindowAction("action_zoomfit_triggered", [this] { resizeSlot(); });
}

void GraphicsScene::pasteActionSlot(bool)
{
    // The menu's paste lands at the right click.
    m_contextMenu->runPasteAtMenuPos();
}

void GraphicsScene::topAlignmentActionSlot(bool)
{
    // Alignment entries go through the context menu object, which is given only the main window
    // action name.
    m_contextMenu->runScreenAlignment("action_alitop_triggered");
}
void GraphicsScene::bottomAlignmentActionSlot(bool)
{
    m_contextMenu->runScreenAlignment("action_alibottom_triggered");
}
void GraphicsScene::leftAlignmentActionSlot(bool)
{
    m_contextMenu->runScreenAlignment("action_alileft_triggered");
}
void GraphicsScene::rightAlignmentActionSlot(bool)
{
    m_contextMenu->runScreenAlignment("action_aliright_triggered");
}
void GraphicsScene::horCenterActionSlot(bool)
{
    m_contextMenu->runScreenAlignment("action_horcenter_triggered");
}
void GraphicsScene::verCenterActionSlot(bool)
{
    m_contextMenu->runScreenAlignment("action_vercenter_triggered");
}
void GraphicsScene::horSameActionSlot(bool)
{
    m_contextMenu->runScreenAlignment("action_horsame_triggered");
}
void GraphicsScene::verSameActionSlot(bool)
{
    m_contextMenu->runScreenAlignment("action_versame_triggered");
}

void GraphicsScene::moveTopActionSlot(bool)
{
    SceneContextMenu::runMainWindowAction("action_movetop_triggered", [this] { moveTopLevel(); });
}
void GraphicsScene::moveLastActionSlot(bool)
{
    SceneContextMenu::runMainWindowAction("action_movelast_triggered", [this] { moveLastLevel(); });
}
void GraphicsScene::moveNextActionSlot(bool)
{
    SceneContextMenu::runMainWindowAction("action_movenext_triggered", [this] { moveNextLevel(); });
}
void GraphicsScene::moveBottomActionSlot(bool)
{
    SceneContextMenu::runMainWindowAction("action_movebottom_triggered", [this] { moveBottomLevel(); });
}

// ---- context menu -------------------------------------------------------------

void GraphicsScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The menu is prepared for the click's scene position and opened at the cursor's screen
    // position.
    prepareContextMenu(event->scenePos())->exec(QCursor::pos());
    // The menu took the release of the press that opened it: what its command
    // did to the selection is shown now, not at some later release.
    if (m_mousePressed) {
        m_mousePressed = false;
        selectionChangedSlot();
    }
}

CCustomMenu *GraphicsScene::prepareContextMenu(const QPointF &scenePos)
{
    // These accessors hand over to the SceneContextMenu made in the constructor, which lives as
    // long as the scene.
    return m_contextMenu->prepare(scenePos);
}

CCustomMenu *GraphicsScene::contextMenu() const
{
    return m_contextMenu->menu();
}

QPointF GraphicsScene::contextMenuPos() const
{
    return m_contextMenu->menuPos();
}

void GraphicsScene::setContextMenuWidth()
{
    m_contextMenu->setWidths();
}

CCustomMenu *GraphicsScene::alignMenu() const
{
    return m_contextMenu->alignMenu();
}

CCustomMenu *GraphicsScene::layerMenu() const
{
    return m_contextMenu->layerMenu();
}

bool GraphicsScene::clickFirstGradeTriggered(QAction *action)
{
    return m_contextMenu->clickFirstGrade(action);
}

void GraphicsScene::tableMergeActionSlot(bool)
{
    // The table actions act only when selectedTable finds a table; otherwise nothing happens.
    if (TableItem *table = m_contextMenu->selectedTable())
        table->mergeCells();
}

void GraphicsScene::tableSplitActionSlot(bool)
{
    if (TableItem *table = m_contextMenu->selectedTable())
        table->splitCells();
}

void GraphicsScene::tableClearContentsActionSlot(bool)
{
    if (TableItem *table = m_contextMenu->selectedTable())
        table->clearCellContents();
}
