#pragma once

#include "WatermarkProperty.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CodeSymbolStore;
class ExportFileScene;
class PaperItem;
class QMutex;
class QPainter;
class QThread;

// The worker behind the Export dialog. On the GUI thread it keeps the list of
// labels an export makes (the record of each) and moves the dialog's preview
// from label to label. An export is handed over whole: requestExport takes
// everything the export needs from the preview on the GUI thread, and the
// worker thread builds its own label from that and writes the files, never
// touching the preview. Each file is written beside its target and renamed
// over it only once complete, so a failed export keeps what stood there.
class ExportFileRender : public QObject
{
    Q_OBJECT

public:
    // How an export ended; carried by exportFinishedSignal.
    enum Outcome
    {
        Exported = 0,
        NoRecords = -1,   // nothing selected: the export does not start
        NoPreview = 1,    // no preview scene: the export does not start
        NoLabels = 2,     // no label to write
        NoExportLabel = 3,
        WriteFailed = 4,  // some or all files could not be written
        UnknownType = 5,
        NotRequested = 6, // the signal came without a hand-over
        NotEncodable = 7, // a barcode or code of some label cannot encode: nothing written
    };

    ExportFileRender();
    ~ExportFileRender() override;

    // The preview it moves; not owned. Serial start texts are taken from the
    // preview as it is now, then the first label is shown.
    void setPreviewScene(ExportFileScene *scene);
    // GUI thread. NoRecords without a selection, NoPreview without a preview;
    // otherwise hands the export over and answers Exported (the outcome comes
    // with exportFinishedSignal).
    int requestExport(const QString &filepath, int exportType, int watermarkType, int qualityType);
    // Ends the worker thread and waits for it.
    void stopThread();

    int currentIndex() const { return m_currentIndex; }
    int renderCount() const { return m_renderCount; }
    QList<int> recordList() const { return m_recordList; }
    QThread *workerThread() const { return m_thread; }
    // Test and bench hook: the threads that prepare labels ahead; 0 (the
    // default) takes the machine's threads.
    void setWorkerCount(int workers) { m_workerOverride = workers; }
    int workerCount() const;

signals:
    void leftRecord(bool enabled);
    void rightRecord(bool enabled);
    void currentIndexSignal(int index);
    void exportFileSignal(const QString &filepath, int exportType, int watermarkType, int qualityType);
    // From the worker thread: the outcome and the files that could not be
    // written; for NotEncodable the one entry names the label and item.
    void exportFinishedSignal(int outcome, const QStringList &failedFiles);

public slots:
    void viewPreviousrecord();
    void viewNextrecord();
    void setCurrentIndex(int index);
    void setRenderNumber(int count);
    void setTablePrintList(const QList<int> &rowList, const QList<int> &copiesList);
    // Worker thread: writes what requestExport handed over.
    int exportFileSlot(const QString &filepath, int exportType, int watermarkType, int qualityType);
    void setExportPageIndex(int index);
    void exportFinishedSlot();

private:
    // What an export takes from the GUI thread.
    struct Job
    {
        QString documentText;
        double dpi = 0;
        double fontdpi = 0;
        int authority = 0;
        WatermarkProperty watermark;
        QString dataFileKey;
        QMap<QString, QStringList> columns;
        QList<int> recordList;
        int renderCount = 0;
    };
    struct Result
    {
        int outcome = NotRequested;
        QStringList failedFiles;
    };

    void initSeriesLists();
    // The record a position shows, clamping the position into m_currentIndex.
    int recordAtPreviewPosition(int index);
    void emitNeighbours();
    // Fills the preview at a position without telling the dialog.
    void fillPreview(int index);
    QString previewDocumentText();

    int runExport(const QString &filepath, int exportType, int qualityType);
    bool addExportScene();
    // A detached export label of the job: the document's paper, items,
    // shared fields and watermark; null when it has no paper.
    static ExportFileScene *buildExportScene(const Job &job);
    static void deleteExportScene(ExportFileScene *scene);
    static void addExportWatermark(PaperItem *paper, const WatermarkProperty &watermark);
    // Fills a label for an export position (from 1).
    static void fillExportLabel(const Job &job, PaperItem *paper, int index);
    void exportImages(const QString &filepath, int exportType, int qualityType,
                      const std::shared_ptr<CodeSymbolStore> &symbols);
    // Writes the PDF while goOn answers true; mayKeep, asked before the file
    // is kept, can still drop it.
    void exportPdfFile(const QString &path, int qualityType, const std::function<bool()> &goOn,
                       const std::function<bool()> &mayKeep);
    // The job's first label that cannot encode, checked on a label of its own.
    static QString refusalOf(const Job &job);
    static QString refusalOf(const Job &job, PaperItem *paper);
    // The export label is there with its paper and the job has labels; logs what is missing.
    bool canWrite(const char *function) const;

    // GUI thread: the preview side.
    int m_currentIndex = 0;
    int m_renderCount = 1;
    QList<int> m_recordList;
    QList<int> m_rowList;
    QList<int> m_copiesList;
    ExportFileScene *m_scene = nullptr;

    // Worker thread: the export side.
    std::unique_ptr<Job> m_pendingJob; // handed over under m_mutex
    std::unique_ptr<Job> m_job;
    ExportFileScene *m_exportScene = nullptr;
    int m_exportIndex = 0;
    Result m_result;
    bool m_exportTaken = false;
    int m_workerOverride = 0;

    QMutex *m_mutex = nullptr;
    QThread *m_thread = nullptr;
    // Stays on the thread that made the renderer: the finish is announced
    // from there.
    std::unique_ptr<QObject> m_requesterSide;
};
