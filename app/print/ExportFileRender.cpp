/*
 * Renders export labels off the GUI thread; the renderer object moves to its own thread when it is
 * constructed. On the GUI thread it keeps a preview scene filled for stepping through labels.
 * requestExport copies everything the export needs into a Job under the mutex, then a queued
 * signal runs exportFileSlot on the renderer's thread. That slot rebuilds a label scene from the
 * document text, checks the codes of every label, then writes numbered images through a pool of
 * workers or a single PDF. After the export the slot quits the thread, and the outcome is
 * announced again through the requester-side object's event loop.
 */
#include "ExportFileRender.h"

#include "DatabaseManager.h"
#include "ExportFilePaths.h"
#include "ExportFileScene.h"
#include "IOManager.h"
#include "CodeSymbolStore.h"
#include "LabelEncodingCheck.h"
#include "Log.h"
#include "OrderedRenderPool.h"
#include "OutputHeap.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PrintRender.h"
#include "ShareFieldProperty.h"
#include "UnitConversion.h"
#include "WatermarkLayout.h"
#include "SceneLifetime.h"

#include <QBuffer>
#include <QDomDocument>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace {

// Every millimetre of a 100 % image is 8 pixels.
const int kImagePixelsPerMm = 8;
// 40 device pixels a millimetre exactly, so labels land on whole pixels.
const int kPdfResolution = 1016;

bool isFilledKind(int type)
{
    // Only item types 5, 7 and 8 carry the segment lists that restoreSerialStarts rewrites; every
    // other type is skipped.
    return type == 5 || type == 7 || type == 8;
}

int itemTypeOf(QGraphicsItem *item)
{
    QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    // Items that are not graphics objects, or that lack the property, count as type 0, which
    // isFilledKind rejects.
    return object ? object->property("itemtype").toInt() : 0;
}

// Serial segments show their start texts again, whatever label was shown last.
void restoreSerialStarts(PaperItem *paper)
{
    for (QGraphicsItem *item : paper->getAllChildItems()) {
        if (!isFilledKind(itemTypeOf(item)))
            continue;
        QGraphicsObject *object = item->toGraphicsObject();
        QStringList texts = object->property("textlist").toStringList();
        const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
        const QStringList starts = object->property("seriesdatalist").toStringList();
        // The loop stops at the shortest of the three lists, so lists of different lengths are
        // never indexed past their end; only segments of kind 2 take their start text back.
        for (int s = 0; s < kinds.size() && s < texts.size() && s < starts.size(); ++s)
            if (kinds.at(s) == 2)
                texts[s] = starts.at(s);
        object->setProperty("textlist", texts);
    }
}

struct ParsedLabel
{
    QDomDocument document;
    QDomElement paper;
    QString version;
    QString source;
};

ParsedLabel parseLabel(const QString &text)
{
    ParsedLabel label;
    // Parse errors are not checked: a broken text leaves null elements, whose attributes read
    // empty and which have no children.
    label.document.setContent(text);
    const QDomElement root = label.document.firstChildElement(QStringLiteral("Tessra"));
    label.paper = root.firstChildElement(QStringLiteral("paper"));
    label.version = root.attribute(QStringLiteral("version"));
    label.source = root.attribute(QStringLiteral("source"));
    return label;
}

// The label's columns across, never below one.
int columnCountOf(const PaperItem *paper)
{
    // A column count of zero or below becomes 1, so the i % columns in exportPdfFile never divides
    // by zero.
    return std::max(1, paper->colcount());
}

int wholeMm(double mm)
{
    // Rounds halves away from zero, so 49.5 mm becomes 50.
    return int(std::lround(mm));
}

// Labels a worker may have ready before the writer takes them.
constexpr int kLabelsInFlightPerWorker = 2;

} // namespace

ExportFileRender::ExportFileRender()
    : m_mutex(new QMutex), m_thread(new QThread), m_requesterSide(std::make_unique<QObject>())
{
    // Queued, so a request made from the GUI thread runs exportFileSlot on the renderer's own
    // thread once the renderer has moved there.
    connect(this, &ExportFileRender::exportFileSignal, this, &ExportFileRender::exportFileSlot,
            Qt::QueuedConnection);
    // finished() comes from the ending thread itself, where the renderer lives.
    connect(m_thread, &QThread::finished, this, &ExportFileRender::exportFinishedSlot, Qt::DirectConnection);
    moveToThread(m_thread);
    m_thread->start(QThread::HighestPriority);
}

ExportFileRender::~ExportFileRender()
{
    stopThread();
    delete m_thread;
    deleteExportScene(m_exportScene);
    delete m_mutex;
}

void ExportFileRender::stopThread()
{
    // wait() blocks until the thread's event loop has returned, which includes any export still
    // running on it.
    if (!m_thread->isRunning())
        return;
    m_thread->quit();
    m_thread->wait();
}

// ---- the preview (GUI thread) -------------------------------------------------

void ExportFileRender::setPreviewScene(ExportFileScene *scene)
{
    m_scene = scene;
    // Serial texts are copied once for each new scene, before label 1 is filled.
    initSeriesLists();
    setCurrentIndex(1);
}

void ExportFileRender::initSeriesLists()
{
    if (m_scene)
        PrintRender::copySerialTexts(m_scene->getPaperItem());
}

void ExportFileRender::setTablePrintList(const QList<int> &rowList, const QList<int> &copiesList)
{
    m_rowList = rowList;
    m_copiesList = copiesList;
    // Each row is repeated by its copies: rows [4, 9] with copies [2, 1] give records [4, 4, 9]
    // and a count of 3. Negative copies add nothing, and lists of unequal length are read only as
    // far as the shorter one.
    m_recordList.clear();
    m_renderCount = 0;
    for (int i = 0; i < copiesList.size() && i < rowList.size(); ++i) {
        const int copies = copiesList.at(i);
        for (int copy = 0; copy < copies; ++copy)
            m_recordList.append(rowList.at(i));
        m_renderCount += std::max(0, copies);
    }
    setCurrentIndex(1);
}

void ExportFileRender::setRenderNumber(int count)
{
    // A count set here can differ from the size of the record list; positions past the list then
    // preview record 0 at position 1.
    m_renderCount = count;
    setCurrentIndex(1);
}

int ExportFileRender::recordAtPreviewPosition(int index)
{
    // The shown position is clamped to 1..max(count, 1), and it falls back to 1 outside the record
    // list. With 3 records and a count of 3, index 5 first clamps to 3, then falls back to
    // position 1 and record 0.
    m_currentIndex = std::min(std::max(index, 1), std::max(m_renderCount, 1));
    if (index >= 1 && index <= m_recordList.size())
        return m_recordList.at(index - 1);
    m_currentIndex = 1;
    return 0;
}

void ExportFileRender::fillPreview(int index)
{
    const int record = recordAtPreviewPosition(index);
    const QMap<QString, QStringList> columns =
        DatabaseManager::instance()->getMapColumnData(m_scene->dataFileKey());
    // The preview label is filled with this record's column values, and it is also given its
    // position and the total count.
    PrintRender::fillLabel(m_scene->getPaperItem(), columns, record, m_currentIndex, m_renderCount);
}

void ExportFileRender::setCurrentIndex(int index)
{
    if (!m_scene) {
        LOG_ERROR("NULL == m_scene");
        return;
    }
    fillPreview(index);
    emitNeighbours();
    m_scene->update();
}

void ExportFileRender::emitNeighbours()
{
    // Example with n = 3: p = 1 enables only the right step, p = 2 enables both steps and p = 3
    // enables only the left step; with one label or none, neither step is enabled.
    const int p = m_currentIndex;
    const int n = m_renderCount;
    if (p > 1 && p < n) {
        emit leftRecord(true);
        emit rightRecord(true);
    } else if (p <= 1 && n <= 1) {
        emit leftRecord(false);
        emit rightRecord(false);
    } else if (p == n) {
        emit leftRecord(true);
        emit rightRecord(false);
    } else if (p <= 1) {
        emit leftRecord(false);
        emit rightRecord(true);
    }
}

void ExportFileRender::viewPreviousrecord()
{
    // Stepping below 1 keeps the position at 1 and disables the left step; any other step back
    // enables the right step again.
    --m_currentIndex;
    if (m_currentIndex >= 1) {
        emit rightRecord(true);
    } else {
        m_currentIndex = 1;
        emit leftRecord(false);
    }
    emit currentIndexSignal(m_currentIndex);
}

void ExportFileRender::viewNextrecord()
{
    // Does nothing on the last label, so the position never goes past the count.
    if (m_currentIndex >= m_renderCount)
        return;
    ++m_currentIndex;
    emit currentIndexSignal(m_currentIndex);
}

// ---- the hand-over (GUI thread) ---------------------------------------------------

QString ExportFileRender::previewDocumentText()
{
    // The export counts serials from the document's own start values, not
    // from whatever label the preview shows: the text is taken at label 1.
    const int shown = m_currentIndex;
    fillPreview(1);
    PaperItem *paper = m_scene->getPaperItem();
    restoreSerialStarts(paper);
    const QString text = IOManager::instance()->toXmlString(paper, paper->childItems());
    fillPreview(shown);
    return text;
}

int ExportFileRender::requestExport(const QString &filepath, int exportType, int watermarkType, int qualityType)
{
    // Both refusals happen before any state changes, so a refused request leaves any pending job
    // as it was.
    if (m_rowList.isEmpty() || m_copiesList.isEmpty())
        return NoRecords;
    if (!m_scene || !m_scene->getPaperItem())
        return NoPreview;
    OutputHeap::keepLargeBuffers();
    PaperItem *paper = m_scene->getPaperItem();
    auto job = std::make_unique<Job>();
    // The job is filled here on the GUI thread, so the worker reads labels, column data and
    // records from the job rather than from the preview scene.
    job->documentText = previewDocumentText();
    job->dpi = paper->property("dpi").toDouble();
    job->fontdpi = paper->property("fontdpi").toDouble();
    job->authority = paper->property("authority").toInt();
    job->watermark = paper->watermark().value<WatermarkProperty>();
    job->dataFileKey = m_scene->dataFileKey();
    job->columns = DatabaseManager::instance()->getMapColumnData(job->dataFileKey);
    job->recordList = m_recordList;
    job->renderCount = m_renderCount;
    {
        // The mutex guards the hand-over; a second request made before the worker has taken the
        // first one replaces it.
        QMutexLocker lock(m_mutex);
        m_pendingJob = std::move(job);
    }
    // Returns at once; the outcome arrives later through exportFinishedSignal.
    emit exportFileSignal(filepath, exportType, watermarkType, qualityType);
    return Exported;
}

// ---- the export (worker thread) ------------------------------------------------

int ExportFileRender::exportFileSlot(const QString &filepath, int exportType, int watermarkType,
                                     int qualityType)
{
    Q_UNUSED(watermarkType) // the watermark travels with the label
    {
        QMutexLocker lock(m_mutex);
        // If no job was pending, m_job becomes null and runExport reports NotRequested.
        m_job = std::move(m_pendingJob);
    }
    // Marks that an export ran, so that exportFinishedSlot reports an outcome when the thread
    // ends.
    m_exportTaken = true;
    m_result = Result();
    const int answer = runExport(filepath, exportType, qualityType);
    // The label goes on the thread that made it, and no label outlives its export.
    deleteExportScene(m_exportScene);
    m_exportScene = nullptr;
    m_job.reset();
    // The event loop returns after this slot, and QThread::finished then calls exportFinishedSlot
    // on this thread.
    m_thread->quit();
    LOG_TRACE("export finished");
    return answer;
}

int ExportFileRender::runExport(const QString &filepath, int exportType, int qualityType)
{
    if (!m_job) {
        LOG_ERROR("param is null");
        m_result.outcome = NotRequested;
        return NoRecords;
    }
    if (m_job->recordList.isEmpty() || m_job->renderCount <= 0) {
        LOG_ERROR("param is null");
        m_result.outcome = NoLabels;
        return NoRecords;
    }
    if (!addExportScene()) {
        m_result.outcome = NoExportLabel;
        return NoPreview;
    }
    const Job &job = *m_job;
    const auto refuse = [this](const QString &refusal) {
        LOG_ERROR("%s", qUtf8Printable(refusal));
        m_result.outcome = NotEncodable;
        m_result.failedFiles = QStringList{refusal};
    };
    m_exportIndex = 1;
    // Each code is encoded once: the check keeps its symbols, the drawing takes them.
    const auto symbols = std::make_shared<CodeSymbolStore>();
    if (exportType == ExportFilePaths::Pdf) {
        // The one PDF file is kept only at its end, so its labels are checked
        // on a thread beside the writing, which drops the file on a refusal.
        // The check runs ahead of the drawing, which takes what it has kept.
        QString refusal;
        std::atomic<bool> refused{false};
        // The checker builds its own label scene inside refusalOf(job), so it shares only the job,
        // which it reads through a const reference, the symbol store and the two results.
        std::unique_ptr<QThread> checker(QThread::create([&job, &refusal, &refused, symbols] {
            const CodeSymbolStore::Scope keep(symbols.get(), CodeSymbolStore::Keep);
            refusal = refusalOf(job);
            refused = !refusal.isEmpty();
        }));
        checker->start();
        // mayKeep waits for the check to finish, so the PDF is kept only when every label has
        // passed; a second call returns at once because the thread has already ended.
        const auto mayKeep = [&checker, &refusal] {
            checker->wait();
            return refusal.isEmpty();
        };
        m_result.outcome = Exported;
        const CodeSymbolStore::Scope take(symbols.get(), CodeSymbolStore::Take);
        // goOn reads the flag before each label, so a refusal found while the file is being
        // written stops the drawing early.
        exportPdfFile(ExportFilePaths::pdfPath(filepath), qualityType, [&refused] { return !refused; }, mayKeep);
        // mayKeep has already waited inside exportPdfFile unless that returned early, so the
        // refusal read here is final.
        if (!mayKeep())
            refuse(refusal);
        return Exported;
    }
    QString refusal;
    {
        const CodeSymbolStore::Scope keep(symbols.get(), CodeSymbolStore::Keep);
        // For images the whole check finishes before any file is written, so a refusal leaves no
        // image behind.
        refusal = refusalOf(job, m_exportScene->getPaperItem());
    }
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return Exported;
    }
    m_result.outcome = Exported;
    switch (exportType) {
    case ExportFilePaths::Png:
    case ExportFilePaths::Jpg:
        exportImages(filepath, exportType, qualityType, symbols);
        break;
    default:
        // An unknown type writes nothing at all; the PDF type has already returned above.
        m_result.outcome = UnknownType;
        break;
    }
    return Exported;
}

QString ExportFileRender::refusalOf(const Job &job, PaperItem *paper)
{
    // Label numbers count from 1, hence label - 1, and value() yields record 0 past the end of the
    // list. The last argument tells the check whether any column data is present.
    return LabelEncodingCheck::firstRefusal(
        paper, job.columns, [&job](int label) { return job.recordList.value(label - 1); }, job.renderCount,
        !job.columns.isEmpty());
}

QString ExportFileRender::refusalOf(const Job &job)
{
    // The label is made and goes on this thread.
    std::unique_ptr<ExportFileScene, decltype(&deleteExportScene)> scene(buildExportScene(job), &deleteExportScene);
    // A scene that cannot be built yields no refusal.
    return scene ? refusalOf(job, scene->getPaperItem()) : QString();
}

void ExportFileRender::exportFinishedSlot()
{
    LOG_TRACE("exit thread");
    // A renderer stopped without an export has nothing to report.
    if (!m_exportTaken)
        return;
    // Announced on the requesting thread, from its event loop: emitted here,
    // a receiver connected directly would see a quick export end on this
    // thread before the requester even started waiting for it, and wait on.
    const int outcome = m_result.outcome;
    const QStringList failed = m_result.failedFiles;
    // outcome and failed are copied first, so the queued call never reads m_result after this slot
    // has returned.
    QMetaObject::invokeMethod(
        m_requesterSide.get(), [this, outcome, failed] { emit exportFinishedSignal(outcome, failed); },
        Qt::QueuedConnection);
}

bool ExportFileRender::addExportScene()
{
    LOG_TRACE("%s", "");
    m_exportScene = buildExportScene(*m_job);
    return m_exportScene != nullptr;
}

void ExportFileRender::deleteExportScene(ExportFileScene *scene)
{
    if (!scene)
        return;
    scene->clearPaper();
    SceneLifetime::destroy(scene);
}

int ExportFileRender::workerCount() const
{
    // A positive override takes precedence; zero or below uses the pool's ideal worker count.
    return m_workerOverride > 0 ? m_workerOverride : OrderedRenderPool<int>::idealWorkers();
}

ExportFileScene *ExportFileRender::buildExportScene(const Job &job)
{
    const ParsedLabel label = parseLabel(job.documentText);
    PaperProperty record;
    IOManager::instance()->parsePaperAttributes(label.paper, record);
    // Rotation is forced to 0, and the resolutions come from the job rather than from the stored
    // attributes.
    record.rotate = 0;
    record.version = label.version;
    record.dpi = job.dpi;
    record.fontdpi = job.fontdpi;

    auto *scene = SceneLifetime::create<ExportFileScene>();
    scene->setDataFileKey(job.dataFileKey);
    scene->createPaperItem(record);
    PaperItem *paper = scene->getPaperItem();
    if (!paper) {
        LOG_ERROR("NULL == paperItem");
        SceneLifetime::destroy(scene);
        return nullptr;
    }

    ShareFieldProperty fields;
    bool fieldsRefused = false;
    // Only direct children of paper named labelobjects or sharedfields are read; any other node is
    // skipped.
    for (QDomNode node = label.paper.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() == QLatin1String("labelobjects"))
            IOManager::instance()->parseDrawObjects(node, paper, label.version, label.source, job.dpi, false,
                                                    job.authority);
        else if (node.nodeName() == QLatin1String("sharedfields"))
            fieldsRefused = IOManager::instance()->parseShareFieldProperty(node, label.version, label.source,
                                                                           fields) == -1;
    }
    paper->setProperty("isPreview", true);
    if (!fieldsRefused)
        paper->setProperty("sharefieldlist", QVariant::fromValue(fields));
    // As in the preview, serial texts are copied before any label is filled.
    PrintRender::copySerialTexts(paper);
    addExportWatermark(paper, job.watermark);
    return scene;
}

void ExportFileRender::addExportWatermark(PaperItem *paper, const WatermarkProperty &watermark)
{
    WatermarkLayout::removeWatermarkItems(paper);
    // "No" keeps an empty record: no items at all, rather than empty ones.
    if (watermark.text.isEmpty()) {
        paper->setWatermark(QVariant::fromValue(watermark));
        return;
    }
    WatermarkLayout::addWatermarkItems(paper, watermark);
}

void ExportFileRender::fillExportLabel(const Job &job, PaperItem *paper, int index)
{
    const int count = job.renderCount;
    // The index is clamped to 1..count: with a count of 4, index 0 fills label 1 and index 9 fills
    // label 4.
    const int position = std::min(std::max(index, 1), count);
    const int record = job.recordList.value(position - 1);
    PrintRender::fillLabel(paper, job.columns, record, position, count);
}

void ExportFileRender::setExportPageIndex(int index)
{
    if (!m_exportScene) {
        LOG_ERROR("NULL == m_exportScene");
        return;
    }
    m_exportIndex = std::min(std::max(index, 1), m_job->renderCount);
    fillExportLabel(*m_job, m_exportScene->getPaperItem(), index);
}

bool ExportFileRender::canWrite(const char *function) const
{
    if (m_job->renderCount <= 0) {
        writeLog(TESSRA_LOG_MODULE, LogLevel::Error, function, __LINE__, "m_renderCount <= 0");
        return false;
    }
    if (!m_exportScene) {
        writeLog(TESSRA_LOG_MODULE, LogLevel::Error, function, __LINE__, "NULL == m_exportScene");
        return false;
    }
    if (!m_exportScene->getPaperItem()) {
        writeLog(TESSRA_LOG_MODULE, LogLevel::Error, function, __LINE__, "NULL == paperItem");
        return false;
    }
    return true;
}

void ExportFileRender::exportImages(const QString &filepath, int exportType, int qualityType,
                                    const std::shared_ptr<CodeSymbolStore> &symbols)
{
    if (!canWrite("ExportFileRender::exportImages")) {
        m_result.outcome = NoLabels;
        return;
    }
    const PaperItem *paper = m_exportScene->getPaperItem();
    // qualityType is the multiplier: a value of 3 gives 24 pixels per millimetre, so a 50 x 30 mm
    // label becomes 1200 x 720 pixels.
    const double scale = kImagePixelsPerMm * qualityType;
    const QSize size(int(wholeMm(paper->w()) * scale), int(wholeMm(paper->h()) * scale));
    // The offsets are floored to whole pixels.
    const double left = std::floor(paper->horoffset() * scale);
    const double top = std::floor(paper->veroffset() * scale);
    const char *format = exportType == ExportFilePaths::Png ? "PNG" : "JPEG";
    // Workers fill, paint and encode the pictures; the files are written here, in order.
    const Job job = *m_job;
    auto factory = [job, size, left, top, scale, format, symbols]() -> OrderedRenderPool<QByteArray>::Renderer {
        // Each worker builds one scene through the factory and reuses it for every label it fills;
        // when the scene cannot be built, an empty renderer is returned.
        std::shared_ptr<ExportFileScene> scene(buildExportScene(job), &deleteExportScene);
        if (!scene)
            return {};
        return [scene, job, size, left, top, scale, format, symbols](int label) {
            PaperItem *paper = scene->getPaperItem();
            {
                const CodeSymbolStore::Scope take(symbols.get(), CodeSymbolStore::Take);
                fillExportLabel(job, paper, label + 1);
            }
            QImage image(size, QImage::Format_ARGB32);
            // The file carries the resolution it is drawn at, so that it
            // prints at the label's size.
            const int dotsPerMeter = qRound(scale * 1000);
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            image.fill(QColor(255, 255, 255, 255));
            {
                QPainter painter(&image);
                paper->renderToPainter(&painter, left, top, scale);
            }
            QByteArray bytes;
            QBuffer buffer(&bytes);
            // A failed encoding leaves the bytes empty, and the loop below counts empty bytes as a
            // failed file.
            if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
                bytes.clear();
            return bytes;
        };
    };
    OrderedRenderPool<QByteArray> pool(workerCount(), kLabelsInFlightPerWorker, m_job->renderCount, factory);
    // The loop takes from the pool once per label; a failed take, empty bytes or a failed write
    // marks only that file as failed, and the labels after it are still written.
    for (int i = 0; i < m_job->renderCount; ++i) {
        QByteArray encoded;
        const bool made = pool.take(&encoded) && !encoded.isEmpty();
        const QString path = ExportFilePaths::imagePath(filepath, exportType, i);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any earlier file at that path unchanged.
        QSaveFile file(path);
        if (!made || !file.open(QIODevice::WriteOnly) || file.write(encoded) != encoded.size() || !file.commit()) {
            LOG_ERROR("cannot write %s", qUtf8Printable(path));
            m_result.failedFiles.append(path);
            m_result.outcome = WriteFailed;
        }
    }
}

void ExportFileRender::exportPdfFile(const QString &path, int qualityType, const std::function<bool()> &goOn,
                                     const std::function<bool()> &mayKeep)
{
    if (!canWrite("ExportFileRender::exportPdfFile")) {
        m_result.outcome = NoLabels;
        return;
    }
    const PaperItem *paper = m_exportScene->getPaperItem();
    const int k = qualityType;
    const int columns = columnCountOf(paper);
    // Millimetres on the page: the label k times its size.
    const double labelW = k * wholeMm(paper->w());
    const double labelH = k * wholeMm(paper->h());
    const double spacing = k * paper->colspacing();
    // A single column makes the page one label wide; otherwise each column adds its label width
    // plus the spacing. With k = 1, 50 mm labels, 2 mm spacing and 3 columns, the page is 156 mm
    // wide.
    const double pageW = columns <= 1 ? labelW : (labelW + spacing) * columns;
    const double offsetX = k * paper->horoffset();
    const double offsetY = k * paper->veroffset();

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        LOG_ERROR("cannot write %s", qUtf8Printable(path));
        m_result.failedFiles.append(path);
        m_result.outcome = WriteFailed;
        return;
    }
    QPdfWriter writer(&file);
    writer.setResolution(kPdfResolution);
    // The PDF writer keeps page sizes in whole points: rounding up keeps
    // every label whole on its page.
    const QSizeF pagePoints(std::ceil(UnitConversion::mmToPoint(pageW) - 1e-6),
                            std::ceil(UnitConversion::mmToPoint(labelH) - 1e-6));
    writer.setPageSize(QPageSize(pagePoints, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // 1016 / 25.4 gives exactly 40 pixels per millimetre.
    const double pixelsPerMm = writer.resolution() / 25.4;
    const double scale = k * pixelsPerMm;

    // One thread fills and paints: the PDF engine keeps the font engines of
    // the text it draws until it ends, and those belong to the thread that
    // laid the text out.
    PaperItem *label = m_exportScene->getPaperItem();
    QPainter painter;
    bool written = painter.begin(&writer);
    // Labels fill the columns from left to right, and a new page starts whenever the column wraps
    // back to 0. With 3 columns, labels 0 to 2 go on page 1 and label 3 starts page 2.
    for (int i = 0; written && i < m_job->renderCount && goOn(); ++i) {
        const int column = i % columns;
        if (i > 0 && column == 0)
            written = writer.newPage();
        setExportPageIndex(i + 1);
        // For example, column 1 of 50 mm labels with 2 mm spacing, at k = 1 and with no offset,
        // starts at 52 mm, which is 2080 device pixels.
        const double left = (column * (labelW + spacing) + offsetX) * pixelsPerMm;
        // Each label is painted while holding m_mutex, the same mutex that guards the job
        // hand-over.
        QMutexLocker lock(m_mutex);
        label->renderToPainter(&painter, left, offsetY * pixelsPerMm, scale);
    }
    // end() runs even after a failed page, and a failed end also marks the file as not written.
    if (painter.isActive())
        written = painter.end() && written;
    // A refused check drops the file without recording a write failure; runExport reports the
    // refusal instead.
    if (!mayKeep()) {
        file.cancelWriting();
        return;
    }
    if (!written || !file.commit()) {
        LOG_ERROR("cannot write %s", qUtf8Printable(path));
        file.cancelWriting();
        m_result.failedFiles.append(path);
        m_result.outcome = WriteFailed;
    }
}
