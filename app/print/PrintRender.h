#pragma once

#include "OptionConfig.h"
#include "PrintMemoryParam.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QGraphicsView>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <memory>

class PaperItem;
template <class Result> class OrderedRenderPool;
class CodeSymbolStore;
class QImage;
class PrintScene;
class PrintThread;
class QGraphicsItem;
class QPainter;
class QPrinter;
struct PaperProperty;

// The print engine: prepares a job from a label document, keeps what the print
// dialog shows (current label, number of labels, copies, groups, record range)
// and runs the job on its own thread. The dialog and the main window drive it
// through slots; it answers through signals.
//
// The job thread never touches the preview, the design scene or the data
// registry: renderPrint takes everything a job needs on the GUI thread into a
// JobSettings record, the thread builds its own scene from it, and whatever the
// GUI must do afterwards is posted back.
class PrintRender : public QObject
{
    Q_OBJECT

public:
    // Connection kinds of a job.
    enum Connection
    {
        DriverConnection = 0,
        UsbConnection = 1,
        BluetoothConnection = 2
    };
    // Kinds of a content segment ("datasourcelist").
    enum DataSource
    {
        ConstantSource = 0,
        ColumnSource = 1,
        SerialSource = 2,
        DateSource = 3,
        TimeSource = 4
    };

    // Everything one job reads, taken on the GUI thread when it starts; the job
    // thread keeps its own counters in it.
    struct JobSettings
    {
        QString documentXml; // the preview label with every value typed in the dialog
        double dpi = 0;
        double fontDpi = 0;
        int authority = 0;
        int rotate = 0; // the preview's print direction
        QString dataFileKey;
        QMap<QString, QStringList> columns;
        int recordCount = 1;
        int renderCount = 1;
        int printMode = 0;
        int printStartIndex = 0;
        QList<int> tablePrintList;
        int copies = 1;
        int groups = 1;
        bool hasData = false;
        bool hasSerial = false;
        int connection = DriverConnection;
        QString printerName;
        QString devicePath;
        quint64 bluetoothAddress = 0;
        OptionConfig options;
        quintptr sceneKey = 0; // the design scene of the printed document, 0 for none
        bool fastPrint = false;
        QString databaseFile;
        QString outputFile;
        int outputMode = 0;
        QString docName;
        // The paper as the preview shows it (for driver page sizes).
        double paperWidth = 0;
        double paperHeight = 0;
        int colcount = 1;
        int colspacing = 0;
        double horoffset = 0;
        double veroffset = 0;
        // Counters of the running job.
        int currentIndex = 0;
        bool failed = false;
        QString failure;
    };

    static PrintRender *getInstance();
    ~PrintRender() override;

    // ---- the one printing guard of label, image and PDF jobs and the printer test
    bool isPrinting() const { return m_isPrinting.load(); }
    // Whether a job's thread still runs (it may be closing its device after
    // the flag was cleared).
    bool isJobRunning() const;
    // Sets the flag and the context value "printing".
    void setPrinting(bool printing);
    // Takes the guard: false (nothing changed) while another job holds it.
    bool tryStartPrinting();
    // Gives the guard back: the flag and "printing" cleared.
    void finishPrinting() { setPrinting(false); }
    // Ends a running job and waits for its thread (the application exits).
    void stopPrinting();

    void setDocName(const QString &name) { m_docName = name; }
    QString docName() const { return m_docName; }

    // Whether a content segment of the preview label uses the kind (GUI thread).
    bool hasDataSource(int kind) const;
    static bool hasDataSource(QGraphicsItem *item, int kind);
    static bool paperHasDataSource(const PaperItem *paper, int kind);

    // Remembered print parameters per open document, keyed by its design scene.
    PrintMemoryParam *getPrintMemoryParam(quintptr scene) const;
    bool addPrintMemoryParam(quintptr scene, PrintMemoryParam *param);
    void removePrintMemoryParam(quintptr scene);

    // ---- record filling, shared by the preview, the job and the export
    // Fills every item of the label for one label position (from 1) of a run of
    // labelCount labels showing record (from 0): data segments take the
    // record's values, serial segments their value at the position.
    static void fillLabel(PaperItem *paper, const QMap<QString, QStringList> &columns, int record, int labelIndex,
                          int labelCount);
    // The same for some of a label's items only: what each item shows depends
    // on its own segments alone.
    static void fillItems(const QList<QGraphicsItem *> &items, const QMap<QString, QStringList> &columns, int record,
                          int labelIndex, int labelCount);
    // "seriesdatalist" = "textlist" for every text, barcode and code item, and
    // the tables' own start texts: serials are counted from that copy.
    static void copySerialTexts(PaperItem *paper);
    // Memory-marked serials move on to the value after labelCount labels.
    static void advanceSerialMemory(PaperItem *paper, int labelCount);
    static int countKeyInputVariables(const PaperItem *paper);
    // The serial segment's text for a label position.
    static QString serialText(const QString &start, int addOrSub, int interval, int repeat, int labelCount,
                              int labelIndex);

    // The record (from 0) of a label index; clamps m_currentIndex.
    int toRecordNumber(int index);
    // The same for the running job's counters.
    static int jobRecordNumber(JobSettings &job, int index);

    PrintScene *currentPrintScene() const { return m_curPrintScene; }
    QGraphicsView *previewView() const { return m_previewView; }
    int currentIndex() const { return m_currentIndex; }
    int renderCount() const { return m_renderCount; }
    int recordCount() const { return m_recordCount; }
    int printMode() const { return m_printMode; }
    int printStartIndex() const { return m_printStartIndex; }
    QList<int> tablePrintList() const { return m_tablePrintList; }
    int copies() const { return m_copies; }
    int groups() const { return m_groups; }
    const JobSettings &job() const { return m_job; }

    // Marks the running job failed; the first reason is the one reported.
    void setJobFailed(const QString &reason);

    // Test hook: the connection kind and printer a job uses, instead of the
    // printer list's and the Bluetooth layer's.
    void setConnectionOverride(int connection, const QString &printerName = QString());
    void clearConnectionOverride() { m_connectionOverride = -1; }
    // Test and bench hook: the worker threads that render a job's labels
    // ahead; 0 (the default) takes the machine's threads.
    void setWorkerCount(int workers) { m_workerOverride = workers; }
    int workerCount() const;

    // ---- driver printing (kind 0), in PrintRenderDrive.cpp
    void drivePrint();
    int getPrinterDpi(QPrinter *printer);
    void setPrinterPaperSize(QPrinter *printer);
    void paintColumnGap(QPainter *painter, const QRectF &rect);

    // ---- command printing over USB (kind 1) and Bluetooth (kind 2)
    void commandPrint();
    void bluetoothPrint();

    // The print-statistics URL for the current preview and printer; "" without a preview.
    QString statisticsUrl(const QString &serverIp, unsigned port, const QString &base, const QString &path,
                          const QString &printerName, const QString &rfid) const;
    // Its query alone, which the cloud request frame appends to the configured address.
    QString statisticsQuery(const QString &printerName, const QString &rfid) const;
    void printTimesStatisticsResult(int code);

public slots:
    void initData(int printStartPage, const QString &idOrName, const QString &xmlData, double dpi, double fontDpi,
                  const QVariant &varParam, int authority);
    void initData(int printStartPage, const QString &idOrName, const QString &xmlData, double dpi, double fontDpi,
                  const QVariant &varParam);
    void fastPrintInitData(const QString &idOrName, const QString &xmlData, const QVariant &varParam);
    void renderPrint(const QString &file, int mode);
    void renderPrinting();
    void setRenderNumber(int count);
    void setTablePrintList(const QList<int> &rowList, const QList<int> &copiesList);
    void setPrintMode(int mode);
    void updateCopiesAndGroupsSlot(int copies, int groups);
    void setCurrentIndex(int index);
    void setCurrentPrintIndex(int index);
    void viewFirstrecord();
    void viewLastrecord();
    void viewPreviousrecord();
    void viewNextrecord();
    void loadDatabaseFinishedSlot(const QString &id, const QString &fileName);

signals:
    void rectifyNumber(int count);
    void memoryRecord(int count);
    void leftRecord(bool enabled);
    void rightRecord(bool enabled);
    void buttonAsh(int state);
    void currentIndexSignal(int index);
    void onlyFixeddata(int kind);
    void showOutputFileSignal(int show);
    void logoutSignal();
    void loginSignal();
    void printOverSignal();
    // A job that could not print all its labels: nothing advanced, "printing" cleared.
    void printFailedSignal(const QString &reason);
    void setLabelSizeSignal(double w, double h);
    void setLabelColumnSignal(int columns);
    void addVariablePrintPageSignal(int variables, bool show);
    void addVariablePrintPageSignal(int variables);
    void addVariableListSignal();
    void addTablePrintPageSignal(const QString &id, int printStartIndex);
    void initCopiesAndGroupsSignal(int copies, int groups);
    void initPrintMemoryParamSignal(const QVariant &variant);
    void refreshLabelManagerSignal();

private:
    PrintRender();
    void buildPreviewScene(const QString &xmlData, double dpi, double fontDpi, int authority);
    void createPreviewView(const PaperProperty &property);
    bool createCurrentPrintScene();
    // A detached label of the job's document as the job prints it; null without one.
    static PrintScene *buildJobScene(const JobSettings &job);
    static void deleteJobScene(PrintScene *scene);
    // The record and label position of the n-th label sent (from 0) in a pass
    // of labels that change, copies next to each other.
    static void labelOfSend(const JobSettings &job, int send, int *record, int *position);
    void refuseUnencodableLabels();
    JobSettings takeJobSettings(const QString &file, int mode);
    void sendPrintStatistics();
    void runPass();
    void resetJobIndex();
    void postPreviewRefresh();
    void fillPreview(int index);
    bool commandOpen(bool bluetooth, QString *settingsKey, int *dotsPerMm);
    void commandLabels(bool bluetooth, int dotsPerMm);
    // Workers rendering the pictures of a pass's sends (variable labels).
    std::unique_ptr<OrderedRenderPool<QImage>> startLabelPool(int sends, int dotsPerMm) const;
    void sendLabel(bool bluetooth, int column, int row, int dotsPerMm);
    void clearRow(bool bluetooth);
    void printRow(bool bluetooth, int count);
    bool deviceFailed(bool bluetooth) const;
    void emitNavigation(int current, int count);

    int m_currentIndex = 0;
    int m_recordCount = 1;
    QList<int> m_tablePrintList;
    int m_printStartIndex = 0;
    int m_renderCount = 1;
    QList<int> m_rowList;
    QList<int> m_copiesList;
    int m_printMode = 0;
    std::atomic<bool> m_isPrinting{false};
    PrintThread *m_printThread = nullptr;
    int m_copies = 1;
    int m_groups = 1;
    QString m_outputFile;
    int m_outputMode = 0;
    QString m_docName;
    QMutex m_jobMutex;
    QMap<quintptr, PrintMemoryParam *> m_printMemoryParams;
    PrintScene *m_curPrintScene = nullptr;
    // What the job's code check encoded, for its drawing to take.
    std::shared_ptr<CodeSymbolStore> m_jobSymbols;

    JobSettings m_job;
    QPointer<QGraphicsView> m_previewView;
    int m_connectionOverride = -1;
    int m_workerOverride = 0;
    QString m_printerOverride;
};
