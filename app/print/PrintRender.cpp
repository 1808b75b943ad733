/*
 * Holds the print dialog's preview state: current label, label count, print mode and the record
 * list of "Custom Print". It fills the preview paper's items with record data and serial values as
 * the user steps through labels. `renderPrint`, on the GUI thread, copies all it needs into
 * `m_job` and starts `PrintThread`, so the job reads only its own snapshot. The job rebuilds the
 * label from the document XML, refuses it if a code cannot encode, and runs one pass per group
 * over the driver, USB command or Bluetooth path. The atomic `m_isPrinting` is the busy flag:
 * `tryStartPrinting` claims it, `stopPrinting` clears it, and the send loops stop when it drops.
 * Results that touch preview state return to the GUI thread through queued calls, and render count
 * and mode are remembered per scene for the next opening.
 */
#include "PrintRender.h"

#include "AppContextLoader.h"
#include "CommandSystem.h"
#include "CloudRequestFrame.h"
#include "CodeSymbolStore.h"
#include "CommonHelpers.h"
#include "DatabaseManager.h"
#include "GraphicsScene.h"
#include "IPrefStoreService.h"
#include "IApplicationContext.h"
#include "IOManager.h"
#include "InstructionProperty.h"
#include "LabelEncodingCheck.h"
#include "LoadBluetoothDevice.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "OrderedRenderPool.h"
#include "OutputHeap.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PrintFailureNotice.h"
#include "PrintScene.h"
#include "PrintThread.h"
#include "PrinterManager.h"
#include "PrinterPropertyInfo.h"
#include "SerialNumber.h"
#include "TableItem.h"
#include "UnitConversion.h"
#include "UserLoginDataProc.h"
#include "SceneLifetime.h"

#include <QDomDocument>
#include <QFile>
#include <QGraphicsView>
#include <QUrl>

#include <algorithm>
#include <new>

namespace {

// The authority `fastPrintInitData` passes; `initData` skips remembered parameters when it is
// given.
constexpr int kFastPrintAuthority = 10000;
// `stopPrinting` waits this long for the thread to quit before logging that it did not.
constexpr unsigned long kStopWaitMs = 10000;
// `renderPrint` gives a job that has already cleared its flag this long to finish.
constexpr unsigned long kTailWaitMs = 2000;
// Labels a worker may have rendered before the printer takes them.
constexpr int kLabelsInFlightPerWorker = 2;
// A job label's printer picture, rendered ahead.
using LabelPool = OrderedRenderPool<QImage>;
// Values of the items' "itemtype" property that this file acts on; items of any other type are
// left as they are.
enum ItemType { TextType = 5, BarcodeType = 7, CodeType = 8, GroupType = 11, TableType = 12 };

IApplicationContext *board()
{
    // May be null; every caller checks it before use.
    return AppContextLoader::instance()->context();
}

bool isSegmentItem(int type)
{
    return type == TextType || type == BarcodeType || type == CodeType;
}

int itemTypeOf(const QGraphicsItem *item)
{
    const auto *object = dynamic_cast<const QGraphicsObject *>(item);
    // Items that are not `QGraphicsObject`s give 0, which matches none of the known types.
    return object ? object->property("itemtype").toInt() : 0;
}

template <class T> QList<T> listProperty(const QObject *object, const char *name)
{
    // A property that does not hold a `QList<T>` gives an empty list, so loops over it do nothing.
    return object->property(name).value<QList<T>>();
}

// The record of a label index (from 1), with the current index clamped to the
// run as the preview and the job both count it.
int recordFor(int index, int &current, int renderCount, int printMode, int startIndex, const QList<int> &list)
{
    // Clamps `current` into 1..renderCount: with 5 labels, index 7 gives 5 and index 0 gives 1.
    if (index >= 1 && index <= renderCount)
        current = index;
    else if (index > renderCount)
        current = renderCount;
    else
        current = 1;
    if (printMode == 0)
        return current + startIndex - 1;
    // The list is indexed by the raw index, not the clamped one; an index outside it gives record
    // 0 and resets `current` to 1.
    if (index >= 1 && list.size() >= index)
        return list.at(index - 1);
    current = 1;
    return 0;
}

void fillSegments(QObject *item, const QMap<QString, QStringList> &columns, int record, int labelIndex,
                  int labelCount)
{
    QStringList texts = item->property("textlist").toStringList();
    const QList<int> kinds = listProperty<int>(item, "datasourcelist");
    const QStringList keys = item->property("currentdatalist").toStringList();
    const QStringList starts = item->property("seriesdatalist").toStringList();
    const QList<int> directions = listProperty<int>(item, "addorsublist");
    const QList<int> intervals = listProperty<int>(item, "intervallist");
    const QList<int> repeats = listProperty<int>(item, "repeatlist");
    // Only column and serial segments change; constant and other segments keep their text.
    for (int s = 0; s < kinds.size() && s < texts.size(); ++s) {
        if (kinds[s] == PrintRender::ColumnSource) {
            const auto column = columns.constFind(keys.value(s));
            // A missing column or a record outside it leaves the segment's previous text.
            if (column != columns.constEnd() && record >= 0 && record < column->size())
                texts[s] = column->at(record);
        } else if (kinds[s] == PrintRender::SerialSource && labelCount > 1 && s < starts.size()) {
            // Serials are computed only for jobs of more than one label, so a single label shows
            // its start text; a missing interval or repeat counts as 1.
            texts[s] = PrintRender::serialText(starts[s], directions.value(s), intervals.value(s, 1),
                                               repeats.value(s, 1), labelCount, labelIndex);
        }
    }
    item->setProperty("textlist", texts);
}

} // namespace

// ---- the engine -----------------------------------------------------------------

PrintRender *PrintRender::getInstance()
{
    // Created on the first call and shared by every caller after it.
    static PrintRender *engine = new PrintRender;
    return engine;
}

PrintRender::PrintRender()
{
    // Registered under this name so a `PrintMemoryParam*` can travel in a `QVariant` through
    // `initPrintMemoryParamSignal`.
    qRegisterMetaType<PrintMemoryParam *>("PrintMemoryParam*");
    m_printThread = new PrintThread(this);
}

PrintRender::~PrintRender()
{
    // The job is stopped before the remembered parameters, which the engine owns, are deleted.
    stopPrinting();
    qDeleteAll(m_printMemoryParams);
}

bool PrintRender::isJobRunning() const
{
    return m_printThread && m_printThread->isRunning();
}

void PrintRender::setPrinting(bool printing)
{
    m_isPrinting = printing;
    if (IApplicationContext *context = board())
        context->setBool("printing", printing);
}

bool PrintRender::tryStartPrinting()
{
    bool idle = false;
    // Only the caller that moves the flag from false to true starts a job, so two starts at once
    // cannot both run.
    if (!m_isPrinting.compare_exchange_strong(idle, true))
        return false;
    OutputHeap::keepLargeBuffers();
    if (IApplicationContext *context = board())
        context->setBool("printing", true);
    return true;
}

void PrintRender::stopPrinting()
{
    // Clearing the flag first makes the job's send loops stop at their next check, before the
    // device is cancelled and the thread asked to quit.
    setPrinting(false);
    LoadUsbDevice::getInstance()->cancelPrintJob();
    if (m_printThread && m_printThread->isRunning()) {
        m_printThread->quit();
        if (!m_printThread->wait(kStopWaitMs))
            LOG_ERROR("The print thread did not end in time.");
    }
}

void PrintRender::setJobFailed(const QString &reason)
{
    // The first reason wins; later failures of the same job are not recorded or logged.
    if (m_job.failed)
        return;
    m_job.failed = true;
    m_job.failure = reason;
    LOG_ERROR("%s", qUtf8Printable(reason));
}

void PrintRender::setConnectionOverride(int connection, const QString &printerName)
{
    // A negative connection means no override; `takeJobSettings` then asks the device managers.
    m_connectionOverride = connection;
    m_printerOverride = printerName;
}

// ---- data sources -----------------------------------------------------------------

bool PrintRender::hasDataSource(QGraphicsItem *item, int kind)
{
    if (!item) {
        LOG_ERROR("NULL == paperItem");
        return false;
    }
    // Segment items report their own sources, groups ask each child recursively, and tables answer
    // for their cells.
    const int type = itemTypeOf(item);
    if (isSegmentItem(type))
        return listProperty<int>(dynamic_cast<QObject *>(item), "datasourcelist").contains(kind);
    if (type == GroupType) {
        const QList<QGraphicsItem *> children = item->childItems();
        return std::any_of(children.begin(), children.end(),
                           [kind](QGraphicsItem *child) { return hasDataSource(child, kind); });
    }
    if (type == TableType)
        return static_cast<TableItem *>(dynamic_cast<QGraphicsObject *>(item))->hasDataSource(kind);
    return false;
}

bool PrintRender::paperHasDataSource(const PaperItem *paper, int kind)
{
    if (!paper) {
        LOG_ERROR("NULL == paperItem");
        return false;
    }
    const QList<QGraphicsItem *> items = paper->childItems();
    return std::any_of(items.begin(), items.end(), [kind](QGraphicsItem *item) { return hasDataSource(item, kind); });
}

bool PrintRender::hasDataSource(int kind) const
{
    return paperHasDataSource(PrintScene::getInstance()->getPaperItem(), kind);
}

// ---- remembered parameters --------------------------------------------------------

PrintMemoryParam *PrintRender::getPrintMemoryParam(quintptr scene) const
{
    // Null when nothing is remembered for that scene.
    return m_printMemoryParams.value(scene, nullptr);
}

bool PrintRender::addPrintMemoryParam(quintptr scene, PrintMemoryParam *param)
{
    if (!scene || !param) {
        LOG_ERROR("(NULL == scene) || (NULL == printView)");
        return false;
    }
    // A duplicate is refused and the caller keeps the parameter; on success the engine owns it and
    // deletes it in `removePrintMemoryParam` or its destructor.
    if (m_printMemoryParams.contains(scene)) {
        LOG_TRACE("exist view.");
        return false;
    }
    m_printMemoryParams.insert(scene, param);
    return true;
}

void PrintRender::removePrintMemoryParam(quintptr scene)
{
    // A key not present gives null, and deleting null does nothing.
    delete m_printMemoryParams.take(scene);
}

// ---- record filling ------------------------------------------------------------------

QString PrintRender::serialText(const QString &start, int addOrSub, int interval, int repeat, int labelCount,
                                int labelIndex)
{
    // Only the last run of digits counts. In "A12B007" the run "007" is replaced by its computed
    // value and "A12B" stays; a start with no digits is returned unchanged.
    const QStringList runs = extractNumbers(start);
    if (runs.isEmpty())
        return start;
    const QString digits = runs.last();
    const QString value = CoreMethod::formatSerialData(addOrSub, interval, repeat, labelCount, digits, labelIndex);
    const QString shown = CoreMethod::getSerialFormat(value);
    // `lastIndexOf` finds that last run's own position even when the same digits occur earlier.
    const int at = start.lastIndexOf(digits);
    return start.left(at) + shown + start.mid(at + digits.size());
}

void PrintRender::fillLabel(PaperItem *paper, const QMap<QString, QStringList> &columns, int record, int labelIndex,
                            int labelCount)
{
    if (paper)
        fillItems(paper->getAllChildItems(), columns, record, labelIndex, labelCount);
}

void PrintRender::fillItems(const QList<QGraphicsItem *> &items, const QMap<QString, QStringList> &columns,
                            int record, int labelIndex, int labelCount)
{
    // The label index is clamped to the label count before serials are computed.
    int current = std::min(labelIndex, labelCount);
    for (QGraphicsItem *item : items) {
        const int type = itemTypeOf(item);
        auto *object = dynamic_cast<QGraphicsObject *>(item);
        if (isSegmentItem(type))
            fillSegments(object, columns, record, current, labelCount);
        else if (type == TableType)
            static_cast<TableItem *>(object)->setRecordData(columns, record, current, labelCount);
    }
}

void PrintRender::copySerialTexts(PaperItem *paper)
{
    if (!paper)
        return;
    for (QGraphicsItem *item : paper->getAllChildItems()) {
        const int type = itemTypeOf(item);
        auto *object = dynamic_cast<QGraphicsObject *>(item);
        if (isSegmentItem(type))
            object->setProperty("seriesdatalist", object->property("textlist"));
        else if (type == TableType)
            static_cast<TableItem *>(object)->syncCellTextLists();
    }
}

// Run after a job that left the dialog open, so the next job continues the remembered serials.
void PrintRender::advanceSerialMemory(PaperItem *paper, int labelCount)
{
    if (!paper)
        return;
    for (QGraphicsItem *item : paper->getAllChildItems()) {
        const int type = itemTypeOf(item);
        auto *object = dynamic_cast<QGraphicsObject *>(item);
        if (type == TableType) {
            static_cast<TableItem *>(object)->updateSerialData(labelCount);
            continue;
        }
        if (!isSegmentItem(type))
            continue;
        QStringList texts = object->property("textlist").toStringList();
        const QStringList starts = object->property("seriesdatalist").toStringList();
        const QList<int> directions = listProperty<int>(object, "addorsublist");
        const QList<int> intervals = listProperty<int>(object, "intervallist");
        const QList<int> repeats = listProperty<int>(object, "repeatlist");
        const QList<bool> memory = listProperty<bool>(object, "memorylist");
        const QList<int> kinds = listProperty<int>(object, "datasourcelist");
        bool remembered = false;
        // Each remembered segment gets the value of label labelCount+1 in a run of labelCount+1,
        // which is the value after the last printed label.
        for (int s = 0; s < memory.size() && s < texts.size() && s < starts.size(); ++s) {
            if (!memory[s]) {
                // Serials without memory start again where they started.
                if (kinds.value(s) == SerialSource)
                    texts[s] = starts[s];
                continue;
            }
            remembered = true;
            texts[s] = serialText(starts[s], directions.value(s), intervals.value(s, 1), repeats.value(s, 1),
                                  labelCount + 1, labelCount + 1);
        }
        // The lists are written back only when at least one segment is remembered.
        if (remembered) {
            object->setProperty("seriesdatalist", texts);
            object->setProperty("textlist", texts);
        }
    }
}

// Counts the typed-input segments whose source is constant, serial or date. That count is the
// number of rows the prompt page is given.
int PrintRender::countKeyInputVariables(const PaperItem *paper)
{
    if (!paper)
        return 0;
    int count = 0;
    for (QGraphicsItem *item : paper->getAllChildItems()) {
        if (!isSegmentItem(itemTypeOf(item)))
            continue;
        const auto *object = dynamic_cast<QGraphicsObject *>(item);
        const QList<int> typed = listProperty<int>(object, "keyinputlist");
        const QList<int> kinds = listProperty<int>(object, "datasourcelist");
        // Items whose input flags and source lists differ in length are skipped entirely.
        if (typed.isEmpty() || typed.size() != kinds.size())
            continue;
        for (int s = 0; s < typed.size(); ++s)
            if (typed[s] != 0 && (kinds[s] == ConstantSource || kinds[s] == SerialSource || kinds[s] == DateSource))
                ++count;
    }
    return count;
}

int PrintRender::toRecordNumber(int index)
{
    // Works on the preview's counters; `jobRecordNumber` works on a job's copy, so the print
    // thread never moves preview state.
    return recordFor(index, m_currentIndex, m_renderCount, m_printMode, m_printStartIndex, m_tablePrintList);
}

int PrintRender::jobRecordNumber(JobSettings &job, int index)
{
    return recordFor(index, job.currentIndex, job.renderCount, job.printMode, job.printStartIndex,
                     job.tablePrintList);
}

void PrintRender::emitNavigation(int current, int count)
{
    // Current 3 of 5 enables both arrows; 1 of 1 disables both; 5 of 5 enables only left; 1 of 5
    // only right. A current past the count emits nothing.
    if (current > 1 && current < count) {
        emit leftRecord(true);
        emit rightRecord(true);
    } else if (current <= 1 && count <= 1) {
        emit leftRecord(false);
        emit rightRecord(false);
    } else if (current == count) {
        emit leftRecord(true);
        emit rightRecord(false);
    } else if (current <= 1) {
        emit leftRecord(false);
        emit rightRecord(true);
    }
}

void PrintRender::setCurrentIndex(int index)
{
    PrintScene *preview = PrintScene::getInstance();
    const int record = toRecordNumber(index);
    const QMap<QString, QStringList> columns = DatabaseManager::instance()->getMapColumnData(preview->getDataFileKey());
    fillLabel(preview->getPaperItem(), columns, record, m_currentIndex, m_renderCount);
    // While a job runs, the preview is filled but neither navigation nor repaint is sent.
    if (m_isPrinting)
        return;
    emitNavigation(m_currentIndex, m_renderCount);
    preview->update();
}

void PrintRender::setCurrentPrintIndex(int index)
{
    if (!m_curPrintScene) {
        LOG_ERROR("nullptr == m_curPrintScene");
        return;
    }
    const int record = jobRecordNumber(m_job, index);
    fillLabel(m_curPrintScene->getPaperItem(), m_job.columns, record, m_job.currentIndex, m_job.renderCount);
}

void PrintRender::setTablePrintList(const QList<int> &rowList, const QList<int> &copiesList)
{
    m_rowList = rowList;
    m_copiesList = copiesList;
    m_renderCount = 0;
    m_tablePrintList.clear();
    // Each row is repeated once per copy: rows [4, 9] with copies [2, 1] give the list [4, 4, 9]
    // and 3 labels.
    for (int i = 0; i < copiesList.size(); ++i) {
        m_renderCount += copiesList[i];
        for (int copy = 0; copy < copiesList[i] && i < rowList.size(); ++copy)
            m_tablePrintList.append(rowList[i]);
    }
    setCurrentIndex(1);
}

void PrintRender::setRenderNumber(int count)
{
    m_renderCount = count;
    setCurrentIndex(1);
}

void PrintRender::setPrintMode(int mode)
{
    m_printMode = mode;
}

void PrintRender::updateCopiesAndGroupsSlot(int copies, int groups)
{
    m_copies = copies;
    m_groups = groups;
}

void PrintRender::viewFirstrecord()
{
    m_currentIndex = 1;
    emit leftRecord(false);
    emit rightRecord(true);
    emit currentIndexSignal(1);
}

void PrintRender::viewNextrecord()
{
    // Stops at the last label.
    if (m_currentIndex >= m_renderCount)
        return;
    ++m_currentIndex;
    emit currentIndexSignal(m_currentIndex);
}

void PrintRender::viewPreviousrecord()
{
    // Stepping back from label 1 stays on 1 and disables the left arrow.
    --m_currentIndex;
    if (m_currentIndex >= 1) {
        emit rightRecord(true);
    } else {
        m_currentIndex = 1;
        emit leftRecord(false);
    }
    emit currentIndexSignal(m_currentIndex);
}

void PrintRender::viewLastrecord()
{
    // In Number mode with data columns, the label count is first cut to the record count.
    if (m_printMode == 0 && hasDataSource(ColumnSource) && m_renderCount > m_recordCount)
        m_renderCount = m_recordCount;
    m_currentIndex = m_renderCount < 1 ? 1 : m_renderCount;
    emit rightRecord(false);
    emit leftRecord(true);
    emit currentIndexSignal(m_currentIndex);
}

void PrintRender::loadDatabaseFinishedSlot(const QString &id, const QString &)
{
    // Only labels that use a data column get a record page.
    if (!hasDataSource(ColumnSource))
        return;
    emit addTablePrintPageSignal(id, m_printStartIndex);
    emit onlyFixeddata(1);
}

// ---- preparing the dialog ------------------------------------------------------------

void PrintRender::initData(int printStartPage, const QString &idOrName, const QString &xmlData, double dpi,
                           double fontDpi, const QVariant &varParam)
{
    initData(printStartPage, idOrName, xmlData, dpi, fontDpi, varParam, 0);
}

void PrintRender::fastPrintInitData(const QString &idOrName, const QString &xmlData, const QVariant &varParam)
{
    const double dpi = UnitConversion::getSystemDpi();
    // Fast print uses the system DPI for both layout and fonts and starts from the first record.
    initData(0, idOrName, xmlData, dpi, dpi, varParam, kFastPrintAuthority);
}

void PrintRender::initData(int printStartPage, const QString &idOrName, const QString &xmlData, double dpi,
                           double fontDpi, const QVariant &varParam, int authority)
{
    LOG_TRACE("Preview page. printStartPage = %d", printStartPage);
    const QVariantMap params = varParam.toMap();
    m_currentIndex = 1;
    m_renderCount = 1;
    m_printMode = 0;
    m_copies = 1;
    m_groups = 1;
    const int count = DatabaseManager::instance()->getRecordCount(idOrName);
    // The record count is at least 1 even with no data file.
    m_recordCount = count > 0 ? count : 1;

    buildPreviewScene(xmlData, dpi, fontDpi, authority);
    PrintScene *preview = PrintScene::getInstance();
    PaperItem *paper = preview->getPaperItem();
    const QString dbId = params.value("dbId").toString();
    paper->setProperty("cloudId", params.value("cloudId").toString());
    paper->setProperty("fatherId", params.value("fatherId").toString());
    paper->setProperty("databasefile", params.value("databasefile").toString());
    paper->setProperty("authority", authority);
    paper->setProperty("printParam", params);
    if (!dbId.isEmpty())
        paper->setProperty("excelid", dbId);
    preview->setDataFileKey(idOrName);
    // The preview's items lose moving, selecting and focus, so the preview cannot be edited.
    for (QGraphicsItem *item : paper->getAllChildItems())
        item->setFlags(item->flags() & ~(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable |
                                         QGraphicsItem::ItemIsFocusable));

    emit initCopiesAndGroupsSignal(m_copies, m_groups);
    if (hasDataSource(SerialSource)) {
        copySerialTexts(paper);
        emit onlyFixeddata(1);
    }
    const int variables = countKeyInputVariables(paper);
    if (variables > 0) {
        emit addVariablePrintPageSignal(variables, true);
        emit addVariableListSignal();
        emit onlyFixeddata(2);
    }
    const bool dataColumn = hasDataSource(ColumnSource);
    if (dataColumn) {
        // The start page counts from 1 and the start index from 0; a start page of 0 means from
        // the first record.
        m_printStartIndex = printStartPage != 0 ? printStartPage - 1 : 0;
        emit addTablePrintPageSignal(idOrName, m_printStartIndex);
        emit onlyFixeddata(1);
    }
    // 0 is sent only when the label has neither typed variables nor data columns.
    if (variables <= 0 && !dataColumn)
        emit onlyFixeddata(0);
    emit buttonAsh(1);
    emit showOutputFileSignal(PrinterManager::getInstance()->getPrintMethod() == 1 ? 1 : 0);

    PrintMemoryParam *remembered =
        authority == kFastPrintAuthority ? nullptr : getPrintMemoryParam(quintptr(GraphicsScene::currentScene()));
    if (remembered) {
        if (IOManager::instance()->readOptionConfig().printnumrecord == 1) {
            // The remembered count is kept, but with data columns it is cut to the records left
            // after the start: 100 remembered, 50 records and start 10 give 40.
            m_renderCount = count != 0 && dataColumn
                                ? std::min(remembered->renderCount, m_recordCount - m_printStartIndex)
                                : remembered->renderCount;
        } else {
            m_renderCount = 1;
            remembered->renderCount = 1;
        }
        // A remembered mode is used only when the label has data columns; otherwise it is reset to
        // 0.
        if (dataColumn) {
            m_printMode = remembered->printMode;
        } else {
            remembered->printMode = 0;
            m_printMode = 0;
        }
        LOG_TRACE("m_renderCount = %d, m_printMode = %d", m_renderCount, m_printMode);
        emit initPrintMemoryParamSignal(QVariant::fromValue(remembered));
    }
    emit setLabelSizeSignal(paper->w(), paper->h());
    emit setLabelColumnSignal(paper->colcount());
}

void PrintRender::buildPreviewScene(const QString &xmlData, double dpi, double fontDpi, int authority)
{
    PaperProperty property;
    createPreviewView(property);
    PrintScene::getInstance()->loadDocument(xmlData, dpi, fontDpi, authority);
}

void PrintRender::createPreviewView(const PaperProperty &)
{
    // The dialog that took the last view owns it; one nobody took goes now.
    if (m_previewView && !m_previewView->parent())
        delete m_previewView;
    PrintScene *preview = PrintScene::getInstance();
    auto *view = new QGraphicsView;
    view->setDragMode(QGraphicsView::ScrollHandDrag);
    view->setResizeAnchor(QGraphicsView::AnchorViewCenter);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setMouseTracking(true);
    view->setStyleSheet("border-style:none;");
    preview->setBackgroundBrush(QColor("#F5F7F9"));
    view->setScene(preview);
    PrinterManager *printers = PrinterManager::getInstance();
    disconnect(printers, &PrinterManager::selectPrinterChangedSignal, preview, &PrintScene::selectPrinterChangedSlot);
    connect(printers, &PrinterManager::selectPrinterChangedSignal, preview, &PrintScene::selectPrinterChangedSlot);
    const QRect screen = UnitConversion::getScreenRect();
    // `QRect` right and bottom are inclusive, hence the +1 to get the screen's full width and
    // height.
    preview->setSceneRect(0, 0, screen.right() - screen.left() + 1, screen.bottom() - screen.top() + 1);
    view->centerOn(preview->sceneRect().center());
    m_previewView = view;
}

// ---- starting a job (GUI thread) ---------------------------------------------------------

PrintRender::JobSettings PrintRender::takeJobSettings(const QString &file, int mode)
{
    JobSettings job;
    PrintScene *preview = PrintScene::getInstance();
    PaperItem *paper = preview->getPaperItem();
    if (paper) {
        // The label is serialised so the thread can build its own items instead of touching the
        // preview's.
        job.documentXml = IOManager::instance()->toXmlString(paper, paper->childItems());
        job.dpi = paper->property("dpi").toDouble();
        job.fontDpi = paper->property("fontdpi").toDouble();
        job.authority = paper->property("authority").toInt();
        job.rotate = paper->rotate();
        job.databaseFile = paper->databaseFile();
        job.paperWidth = paper->w();
        job.paperHeight = paper->h();
        // At least one column, so divisions by the column count are safe.
        job.colcount = std::max(1, paper->colcount());
        job.colspacing = paper->colspacing();
        job.horoffset = paper->horoffset();
        job.veroffset = paper->veroffset();
    }
    job.dataFileKey = preview->getDataFileKey();
    job.columns = DatabaseManager::instance()->getMapColumnData(job.dataFileKey);
    job.recordCount = m_recordCount;
    job.renderCount = m_renderCount;
    job.printMode = m_printMode;
    job.printStartIndex = m_printStartIndex;
    job.tablePrintList = m_tablePrintList;
    job.copies = m_copies;
    job.groups = m_groups;
    job.hasData = hasDataSource(ColumnSource);
    job.hasSerial = hasDataSource(SerialSource);

    LoadBluetoothDevice *bluetooth = LoadBluetoothDevice::getInstance();
    PrinterManager *printers = PrinterManager::getInstance();
    if (m_connectionOverride >= 0) {
        job.connection = m_connectionOverride;
        job.printerName = m_printerOverride;
    } else {
        // With no override, a connected Bluetooth printer takes precedence over the chosen print
        // method.
        job.connection = bluetooth->isConnected() ? BluetoothConnection : printers->getPrintMethod();
        job.printerName = printers->getCurrentPrinterName();
    }
    job.devicePath = LoadUsbDevice::getInstance()->getDevicePath(job.printerName);
    job.bluetoothAddress = bluetooth->getDeviceAddress();
    job.options = IOManager::instance()->readOptionConfig();
    job.sceneKey = quintptr(GraphicsScene::currentScene());
    job.fastPrint = property("authority").toInt() == kFastPrintAuthority;
    job.outputFile = file;
    job.outputMode = mode;
    job.docName = m_docName;
    return job;
}

void PrintRender::renderPrint(const QString &file, int mode)
{
    // A job that has cleared its flag may still be closing its device.
    if (m_printThread->isRunning() && !m_isPrinting)
        m_printThread->wait(kTailWaitMs);
    // Refuses while the thread still runs or another caller holds the flag; the busy state is
    // reported and nothing changes.
    if (m_printThread->isRunning() || !tryStartPrinting()) {
        LOG_ERROR("A print job is running.");
        emit UserLoginDataProc::getInstance().printerIsBusySignal();
        emit printFailedSignal(tr("Another print job is running; this one was not started."));
        return;
    }
    m_outputFile = file;
    m_outputMode = mode;
    // Puts label 1 on the preview before it is serialised into the job.
    if (m_currentIndex != 0)
        setCurrentIndex(1);
    m_job = takeJobSettings(file, mode);
    m_printThread->start(QThread::HighestPriority);
    // Statistics are sent when the job starts, with the counts just taken.
    if (board())
        sendPrintStatistics();
}

// ---- the job (print thread) -----------------------------------------------------------------

PrintScene *PrintRender::buildJobScene(const JobSettings &job)
{
    // No label was prepared: printing blank default labels would only waste them.
    if (job.documentXml.isEmpty())
        return nullptr;
    // Each call builds a fresh scene from the job's XML; the job scene, the checking threads and
    // the render workers each get their own.
    auto *scene = SceneLifetime::create<PrintScene>();
    scene->setDataFileKey(job.dataFileKey);
    scene->loadDocument(job.documentXml, job.dpi, job.fontDpi, job.authority);
    copySerialTexts(scene->getPaperItem());
    if (job.rotate != 0)
        scene->rotateItems(job.rotate, job.connection);
    return scene;
}

void PrintRender::deleteJobScene(PrintScene *scene)
{
    // Accepts null, so it can serve as a `shared_ptr` deleter for scenes that failed to build.
    if (!scene)
        return;
    scene->clearPaper();
    SceneLifetime::destroy(scene);
}

bool PrintRender::createCurrentPrintScene()
{
    m_curPrintScene = buildJobScene(m_job);
    return m_curPrintScene != nullptr;
}

int PrintRender::workerCount() const
{
    // A positive override fixes the number of workers; otherwise the pool's ideal count is used.
    return m_workerOverride > 0 ? m_workerOverride : LabelPool::idealWorkers();
}

void PrintRender::labelOfSend(const JobSettings &job, int send, int *record, int *position)
{
    // Sends count from 0 over all copies: with 3 copies, send 7 is label 7/3+1 = 3.
    const int index = send / std::max(1, job.copies) + 1;
    *position = 1;
    *record = recordFor(index, *position, job.renderCount, job.printMode, job.printStartIndex, job.tablePrintList);
}

// Before anything is sent: a label whose barcode or code cannot encode would
// print an empty box, so the whole job is refused.
void PrintRender::refuseUnencodableLabels()
{
    // The records in label order, as the job's own counters give them; the
    // checking threads only read them.
    JobSettings counters = m_job;
    // Computed on a copy of the job, so `m_job`'s current index is not moved; at least one label
    // is checked.
    QVector<int> records(std::max(1, m_job.renderCount));
    for (int label = 1; label <= records.size(); ++label)
        records[label - 1] = jobRecordNumber(counters, label);
    const JobSettings job = m_job;
    const auto makeLabel = [&job]() -> LabelEncodingCheck::CheckLabel {
        std::shared_ptr<PrintScene> scene(buildJobScene(job), &PrintRender::deleteJobScene);
        return {scene, scene ? scene->getPaperItem() : nullptr};
    };
    const QString refusal = LabelEncodingCheck::firstRefusal(
        m_curPrintScene->getPaperItem(), makeLabel, m_job.columns,
        [&records](int label) { return records.value(label - 1); }, m_job.renderCount, m_job.hasData,
        workerCount());
    // Any refusal fails the job before anything is sent to the printer.
    if (!refusal.isEmpty())
        setJobFailed(tr("Nothing was printed. %1").arg(refusal));
}

void PrintRender::postPreviewRefresh()
{
    // Queued because this runs on the print thread, while the preview is filled on the GUI thread.
    QMetaObject::invokeMethod(this, [this] { setCurrentIndex(1); }, Qt::QueuedConnection);
}

void PrintRender::resetJobIndex()
{
    m_job.currentIndex = 1;
    emit leftRecord(false);
    emit rightRecord(true);
    emit currentIndexSignal(1);
    postPreviewRefresh();
    setCurrentPrintIndex(1);
}

void PrintRender::runPass()
{
    switch (m_job.connection) {
    case DriverConnection:
        drivePrint();
        break;
    case UsbConnection: {
        LoadUsbDevice *usb = LoadUsbDevice::getInstance();
        // A file that cannot be opened fails the job, yet the file is ended either way.
        if (usb->beginOutputFile(m_job.outputFile, m_job.outputMode != 0))
            commandPrint();
        else
            setJobFailed(PrintFailureNotice::printFileNotOpened(m_job.outputFile));
        usb->endOutputFile(m_job.outputFile, false);
        break;
    }
    case BluetoothConnection: {
        LoadBluetoothDevice *bluetooth = LoadBluetoothDevice::getInstance();
        bluetooth->beginOutputFile(m_job.outputFile, m_job.outputMode);
        bluetoothPrint();
        bluetooth->endOutputFile(m_job.outputFile, 0);
        break;
    }
    default:
        setJobFailed(tr("Unknown printer connection."));
        break;
    }
}

void PrintRender::renderPrinting()
{
    const quintptr sceneKey = m_job.sceneKey;
    const int renderCountAtStart = m_job.renderCount;
    const int printModeAtStart = m_job.printMode;
    // The remembered count and mode are recorded on the GUI thread with their values at the start,
    // before a pass can cut the label count.
    QMetaObject::invokeMethod(
        this,
        [this, sceneKey, renderCountAtStart, printModeAtStart] {
            PrintMemoryParam *param = getPrintMemoryParam(sceneKey);
            if (!param) {
                param = new (std::nothrow) PrintMemoryParam;
                if (!param) {
                    LOG_ERROR("NULL == printParam. new fail.");
                    return;
                }
                // A parameter the engine did not take is deleted here.
                if (!addPrintMemoryParam(sceneKey, param)) {
                    delete param;
                    return;
                }
            }
            param->renderCount = renderCountAtStart;
            param->printMode = printModeAtStart;
        },
        Qt::QueuedConnection);

    // An existing output file is removed first when the output mode is not 0.
    if (!m_job.outputFile.isEmpty() && m_job.outputMode != 0)
        QFile::remove(m_job.outputFile);
    if (m_job.connection == UsbConnection)
        CommandSystem::getInstance()->setTransport(TscCmdClass::UsbTransport);
    else if (m_job.connection == BluetoothConnection)
        CommandSystem::getInstance()->setTransport(TscCmdClass::BluetoothTransport);

    // Each code is encoded once: the check keeps its symbols, the drawing takes them.
    m_jobSymbols = std::make_shared<CodeSymbolStore>();
    if (!createCurrentPrintScene()) {
        setJobFailed(tr("The print job could not build its label."));
    } else {
        CodeSymbolStore::Scope keep(m_jobSymbols.get(), CodeSymbolStore::Keep);
        refuseUnencodableLabels();
    }
    {
        CodeSymbolStore::Scope take(m_jobSymbols.get(), CodeSymbolStore::Take);
        // Each group is a full pass from label 1; the first failure ends the groups.
        for (int group = 0; group < m_job.groups && !m_job.failed; ++group) {
            resetJobIndex();
            runPass();
        }
    }
    m_jobSymbols.reset();
    CommandSystem::getInstance()->setTransport(TscCmdClass::AutomaticTransport);
    LOG_TRACE("m_isPrinting = %d", int(m_isPrinting.load()));

    // A job stopped by `stopPrinting` has already cleared the flag; it then sends no result
    // signals and leaves counters and serials as they were.
    const bool stopped = !m_isPrinting;
    const int printed = m_job.renderCount;
    const bool keepOpen = m_job.options.printoperate == 1;
    if (!stopped) {
        setPrinting(false);
        if (m_job.failed) {
            emit printFailedSignal(m_job.failure);
        } else {
            emit memoryRecord(printed);
            LOG_TRACE("Print over. %d", m_job.options.printoperate);
        }
        // Serials advance only after a successful job with serials, when the dialog stays open.
        const bool advance = !m_job.failed && keepOpen && m_job.hasSerial;
        QMetaObject::invokeMethod(
            this,
            [this, printed, advance] {
                m_outputFile.clear();
                m_outputMode = 0;
                // The preview takes the possibly cut label count the job printed.
                m_renderCount = printed;
                if (advance)
                    advanceSerialMemory(PrintScene::getInstance()->getPaperItem(), printed);
                m_currentIndex = 1;
            },
            Qt::QueuedConnection);
        // Every job that ran to its end tells the dialog, which closes or
        // takes input again.
        emit printOverSignal();
        if (keepOpen) {
            emit leftRecord(false);
            emit rightRecord(true);
            emit currentIndexSignal(1);
        }
    }
    // The fast-print data is deleted on the GUI thread however the job ended.
    if (m_job.fastPrint) {
        const QString key = m_job.dataFileKey;
        const QString file = m_job.databaseFile;
        QMetaObject::invokeMethod(
            this, [key, file] { DatabaseManager::instance()->deleteData(key, file, true); }, Qt::QueuedConnection);
    }
    deleteJobScene(m_curPrintScene);
    m_curPrintScene = nullptr;
}

// ---- command printing ----------------------------------------------------------------------

bool PrintRender::deviceFailed(bool bluetooth) const
{
    return bluetooth ? LoadBluetoothDevice::getInstance()->hasSendFailed()
                     : LoadUsbDevice::getInstance()->hasSendFailed();
}

std::unique_ptr<LabelPool> PrintRender::startLabelPool(int sends, int dotsPerMm) const
{
    const JobSettings job = m_job;
    // Workers share the symbol store and each take a copy of the job.
    const std::shared_ptr<CodeSymbolStore> symbols = m_jobSymbols;
    auto factory = [job, dotsPerMm, symbols]() -> LabelPool::Renderer {
        std::shared_ptr<PrintScene> scene(buildJobScene(job), &PrintRender::deleteJobScene);
        // A scene that cannot be built gives an empty renderer.
        if (!scene || !scene->getPaperItem())
            return {};
        // Each send is mapped to its record and position, filled into the worker's own scene and
        // rendered at the printer's dots per millimetre.
        return [scene, job, dotsPerMm, symbols](int send) {
            int record = 0;
            int position = 1;
            labelOfSend(job, send, &record, &position);
            PaperItem *paper = scene->getPaperItem();
            CodeSymbolStore::Scope take(symbols.get(), CodeSymbolStore::Take);
            fillLabel(paper, job.columns, record, position, job.renderCount);
            return paper->getDownloadImage(dotsPerMm);
        };
    };
    return std::make_unique<LabelPool>(workerCount(), kLabelsInFlightPerWorker, sends, factory);
}

void PrintRender::sendLabel(bool bluetooth, int column, int row, int dotsPerMm)
{
    QObject *paper = m_curPrintScene->getPaperItem();
    if (bluetooth)
        LoadBluetoothDevice::getInstance()->sendPrintImageData(paper, column, row, dotsPerMm, true);
    else
        LoadUsbDevice::getInstance()->sendPrintImageData(paper, column, row, dotsPerMm, true);
}

void PrintRender::clearRow(bool bluetooth)
{
    if (bluetooth)
        LoadBluetoothDevice::getInstance()->sendClearCmd();
    else
        LoadUsbDevice::getInstance()->sendClearCmd();
}

void PrintRender::printRow(bool bluetooth, int count)
{
    if (bluetooth)
        LoadBluetoothDevice::getInstance()->printLabels(count);
    else
        LoadUsbDevice::getInstance()->printLabels(count);
}

void PrintRender::commandLabels(bool bluetooth, int dotsPerMm)
{
    JobSettings &job = m_job;
    // In Number mode with data columns, no more labels are printed than there are records.
    if (job.printMode == 0 && job.hasData && job.recordCount > 0 && job.recordCount < job.renderCount)
        job.renderCount = job.recordCount;
    PaperItem *paper = m_curPrintScene->getPaperItem();
    const int columns = std::max(1, paper->colcount());
    // Labels in the last row: 7 labels over 3 columns leave 1.
    int rest = job.renderCount % columns;
    resetJobIndex();
    const int total = job.copies * job.renderCount;
    // A device that lost bytes ends the pass: the rest could only go astray.
    const auto running = [this, bluetooth] {
        // A device failure becomes the job's failure, so every loop check after it stops.
        if (deviceFailed(bluetooth))
            setJobFailed(PrintFailureNotice::printerLostData());
        return m_isPrinting.load() && !m_job.failed;
    };
    // Labels that change are rendered ahead on the workers, whole, in the
    // order they are sent; Bluetooth sends item by item from the job label.
    const bool variable = job.hasData || job.hasSerial;
    std::unique_ptr<LabelPool> pool = variable && !bluetooth ? startLabelPool(total, dotsPerMm) : nullptr;
    const auto send = [&](int column, int row, bool advance) {
        // Serialises sends and the job's index changes.
        QMutexLocker lock(&m_jobMutex);
        if (!pool) {
            sendLabel(bluetooth, column, row, dotsPerMm);
        } else {
            QImage picture;
            if (pool->take(&picture))
                LoadUsbDevice::getInstance()->sendPaperPicture(paper, picture, column, dotsPerMm);
            else
                setJobFailed(tr("The print job could not build its label."));
        }
        if (advance) {
            ++job.currentIndex;
            // With a pool the workers fill the labels, so only the counter and the clamped
            // position move here.
            if (pool)
                jobRecordNumber(job, job.currentIndex); // the position only: the workers fill
            else
                setCurrentPrintIndex(job.currentIndex);
        }
    };

    if (variable) {
        // Rows round up: 7 labels over 3 columns need 3 rows.
        const int rows = total / columns + (total % columns ? 1 : 0);
        int label = 1;
        for (int row = 0; row < rows && running(); ++row) {
            clearRow(bluetooth);
            if (job.copies == 1) {
                // With one copy each, only the last row can be short, holding `rest` labels.
                const int inRow = (row == rows - 1 && rest != 0) ? rest : columns;
                for (int column = 1; column <= inRow && running(); ++column)
                    send(column, row, true);
                printRow(bluetooth, 1);
            } else {
                for (int column = 1; column <= columns && label <= total; ++column, ++label)
                    send(column, row, label % job.copies == 0);
                if (running())
                    printRow(bluetooth, 1);
            }
        }
        // The pool is released before the job is ended on the device.
        pool.reset();
        if (!bluetooth)
            LoadUsbDevice::getInstance()->endPrintJob(job.printerName);
        job.currentIndex = 1;
        emit leftRecord(false);
        emit rightRecord(true);
        emit currentIndexSignal(1);
        setCurrentPrintIndex(1);
    } else {
        clearRow(bluetooth);
        // Unchanging labels: one row is sent once and printed `rows` times, then a short row once.
        // For 7 labels over 3 columns, a full row prints twice and a row of 1 prints once.
        int rows = job.renderCount / columns;
        if (job.copies > 1) {
            rows = total / columns;
            rest = total % columns;
        }
        if (rows > 0) {
            for (int column = 1; column <= columns && running(); ++column)
                send(column, 0, false);
            if (running())
                printRow(bluetooth, rows);
        }
        if (rest > 0 && running()) {
            clearRow(bluetooth);
            for (int column = 1; column <= rest && running(); ++column)
                send(column, 0, false);
            if (running())
                printRow(bluetooth, 1);
        }
        if (!bluetooth)
            LoadUsbDevice::getInstance()->endPrintJob(job.printerName);
        job.currentIndex = 1;
        emit leftRecord(false);
        emit rightRecord(true);
        emit currentIndexSignal(1);
    }
    // Catches a device failure that came after the last loop check.
    running();
}

void PrintRender::commandPrint()
{
    if (!m_curPrintScene) {
        LOG_ERROR("nullptr == m_curPrintScene");
        setJobFailed(tr("The print job has no label."));
        return;
    }
    PrinterPropertyInfo settings;
    // The printer's DPI is read from the settings kept for its device path.
    InstructionProperty().readProperty(m_job.devicePath, &settings);
    LoadUsbDevice *usb = LoadUsbDevice::getInstance();
    usb->beginPrintJob(m_job.printerName);
    usb->sendPaperSetupCmd(m_curPrintScene->getPaperItem(), m_job.printerName);
    commandLabels(false, settings.printerDpi);
}

void PrintRender::bluetoothPrint()
{
    if (!m_curPrintScene) {
        LOG_ERROR("nullptr == m_curPrintScene");
        setJobFailed(tr("The print job has no label."));
        return;
    }
    LoadBluetoothDevice *bluetooth = LoadBluetoothDevice::getInstance();
    const quint64 address = m_job.bluetoothAddress;
    const QString key = QString::number(address);
    PrinterPropertyInfo settings;
    InstructionProperty().readProperty(key, &settings);
    // The 64-bit address is passed as its low and high 32 bits; a nonzero result fails the job.
    if (bluetooth->connectDevice(quint32(address & 0xffffffffu), quint32(address >> 32), 1) != 0) {
        LOG_ERROR("Connect bluetooth fail.");
        setJobFailed(tr("The Bluetooth printer could not be connected."));
        return;
    }
    // A printer held by another job fails this one without sending.
    if (!bluetooth->beginPrintJob()) {
        setJobFailed(tr("Another job holds the Bluetooth printer."));
        return;
    }
    bluetooth->sendPaperSetupCmd(m_curPrintScene->getPaperItem(), key);
    commandLabels(true, settings.printerDpi);
    bluetooth->endPrintJob();
}

// ---- print statistics ------------------------------------------------------------------------

QString PrintRender::statisticsUrl(const QString &serverIp, unsigned port, const QString &base, const QString &path,
                                   const QString &printerName, const QString &rfid) const
{
    const QString query = statisticsQuery(printerName, rfid);
    if (query.isEmpty())
        return QString();
    // No paper gives an empty query, and then an empty URL.
    return QString("https://%1:%2%3%4?").arg(serverIp).arg(port).arg(base, path) + query;
}

QString PrintRender::statisticsQuery(const QString &printerName, const QString &rfid) const
{
    PaperItem *paper = PrintScene::getInstance()->getPaperItem();
    if (!paper)
        return QString();
    // Every value is percent-encoded; a size of 50.8 by 30 becomes "50*30" with the '*' encoded.
    const auto encoded = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    const QString cloudId = paper->property("cloudId").toString();
    QString query = "print_model=" + encoded(printerName);
    query += "&cloud_id=" + encoded(cloudId);
    query += "&print_size=" + encoded(QString("%1*%2").arg(int(paper->w())).arg(int(paper->h())));
    // Uses the preview's label count, which at the start of a job equals the job's.
    query += "&print_count=" + encoded(QString::number(m_renderCount));
    if (!rfid.isEmpty())
        query += "&rfid_txt=" + encoded(rfid);
    // The type is chosen by project id, then keyword, then cloud id. A label with only a cloud id
    // gives type=1, and one with none of them sends no type.
    if (paper->property("projectId").toInt() >= 1)
        query += "&type=3";
    else if (!paper->property("keyword").toString().isEmpty())
        query += "&type=2";
    else if (!cloudId.isEmpty())
        query += "&type=1";
    return query;
}

void PrintRender::printTimesStatisticsResult(int code)
{
    LOG_TRACE("code = %d", code);
    emit refreshLabelManagerSignal();
}

// Through the cloud frame like every cloud request: nothing leaves without a
// session, and the token goes only to the configured host.
void PrintRender::sendPrintStatistics()
{
    const CloudRequestFrame frame("PrintRender::sendPrintStatistics",
                                  CloudRequestFrame::NeedsMachineIdentity | CloudRequestFrame::QuietOptions |
                                      CloudRequestFrame::QuietHttps);
    // Without a ready frame nothing is sent.
    if (!frame.isReady())
        return;
    const QString printer = m_job.printerName;
    QString rfid;
    // The RFID text is added only for USB or command printers, and only when an application
    // context exists.
    if (LoadUsbDevice::getInstance()->isUsbPrinter(printer) || PrinterManager::isCommandPrinterName(printer)) {
        if (IApplicationContext *context = board())
            rfid = QString::fromUtf8(context->getString("RFID"));
        LOG_TRACE("/data/print/times.json. rfid = %s", qUtf8Printable(rfid));
    }
    const QString query = statisticsQuery(printer, rfid);
    if (query.isEmpty())
        return;
    frame.send(CloudRequestFrame::Method::Get, &IPrefStoreService::getStatisticsPrinttimes, query.toLatin1(), this,
               [this](const char *, int code, const char *) { printTimesStatisticsResult(code); });
}
