#pragma once

#include "CloudSaveRequest.h"
#include "OpenDocuments.h"
#include "OptionConfig.h"
#include "PaperProperty.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class ActionButtonEnable;
class ActionMaps;
class ActionStates;
class CenterWidget;
class CloudEntries;
class CloudFileSteps;
class CloudSaveSteps;
class CommandDispatch;
class DataBaseManagement;
class DataSourceRecords;
class LabelTabs;
class FileMenuButton;
class FootWidget;
class GraphicsScene;
class GraphicsView;
class LeftMenuWidget;
class LocalDocumentFiles;
class NewFileBuild;
class PrintEntries;
class PrinterBox;
class OptionsDialog;
class OptionsLanguage;
class PaperItem;
class QAction;
class QGraphicsItem;
class QHBoxLayout;
class QTimer;
class QVBoxLayout;
class SaveOpenCloudDocumentDialog;
class SingleInstanceHandOver;
class ToolBar;
class ZoomPaperSetup;

// The designer's main window: lays out the tool bar, the left column, the
// centre and the foot bar, connects them and the program's services, and
// answers for the document tabs, the open documents, the commands, local
// files, zoom and paper set-up, options, data sources, printing, the cloud and
// the single-instance hand-over by handing each call to the class that owns it
// (app/mainwindow/README.md names them).
class MainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MainWidget(QWidget *parent = nullptr);
    ~MainWidget() override;

    static constexpr const char *sharedMemoryKey = "ZiDidadSharedMemory";
    // Large enough for a long path and its closing zero byte.
    static constexpr int sharedMemorySize = 4096;
    static constexpr int pollIntervalMs = 100;
    static constexpr int handOverStepMs = 10;
    static constexpr int handOverTimeoutMs = 10000;
    static constexpr int segmentLockMs = 1000;
    static constexpr int firstStartOptionsDelayMs = 2000;
    static constexpr int refreshGuardMs = 1000;

    // The segment's key file in this user's private runtime folder; empty
    // when there is none.
    static QString sharedMemoryNativeKey();
    // Whether an instance of this user that still lives owns the segment. A
    // segment left behind by a crashed instance is removed on the way; one of
    // another user never counts.
    static bool isAnotherInstanceRunning();

    // True when another instance owns the segment; otherwise creates it. Either
    // way starts the poll.
    bool initSharedMemory();
    // Hands one path to the first instance, waiting while it has not taken the
    // previous one. False when refused, not handed over in time, or when this is
    // the first instance.
    bool writeSharedMemory(const QString &path);
    void startOpenArgumentsTimer();
    void releaseBeforeExit();
    bool isSharedMemoryCreator() const;

    // The four areas of the form.
    ToolBar *toolBar() const { return m_toolBar; }
    LeftMenuWidget *leftMenuWidget() const { return m_leftMenu; }
    CenterWidget *centerWidget() const { return m_centerWidget; }
    FootWidget *footWidget() const { return m_footWidget; }
    FileMenuButton *fileMenuButton() const;
    // Refills the foot bar's printer box; after a change of the printer list
    // the hub is told that the choice was reset.
    void refreshPrinterBox(bool afterChange);

    // Document tabs. A design tab for a label: its scene with the paper, made
    // current. opened says the paper comes from a document, whose zoom it keeps.
    GraphicsScene *createLabelTab(bool opened, PaperProperty paper, int kind, QString name,
                                  const QString &cloudId, const QString &fatherId);
    // A new label's tab; its view.
    GraphicsView *createLabelTab(const PaperProperty &property);
    void closeLabelTab(int index);
    QList<GraphicsScene *> labelScenes() const;
    QStringList tabTitles() const;
    QStringList documentPaths() const;
    QString currentDocumentName() const;
    bool isTabModified(int index) const;
    QPointF mapGlobalToScene(const QPoint &globalPos) const;
    bool isOverCurrentView(const QPoint &pos) const;

    // The open-document map, keyed by file path or cloud id.
    bool isDocumentOpen(const QString &idOrName) const;
    bool addOpenDocument(const QString &idOrName, OpenDocumentInfo *info);
    OpenDocumentInfo *getOpenDocumentInfo(const QString &idOrName) const;
    bool removeDocumentInfo(const QString &idOrName);
    bool isPathOpen(const QString &path) const;
    QStringList openDocumentKeys() const;

    // Action states, handed to the action enabler.
    void setActionStateChanged(const QMap<int, QVariant> &map);
    void setNoDocumentActionState();
    void updateDocumentActionState(bool modified);
    // The enable state of nothing, one or several selected items; a text
    // among them enables its black-and-white reverse.
    void updateSelectionActionState(const QList<QGraphicsItem *> &selected);
    // The last state given to each action id.
    QVariant actionState(int actionId) const;
    static constexpr int recordActionsId = 16385;
    ActionMaps *actionMaps() const { return m_actionMaps; }
    ActionButtonEnable *actionButtonEnable() const { return m_actionButtonEnable; }

    // The property panel in the side pane; null shows the empty page.
    void addPropertyWidget(QWidget *panel);
    void removePropertyWidget(QWidget *panel);
    QWidget *propertyWidget() const { return m_propertyWidget; }

    void updateLabelSizeInfo(const QString &name, double widthMm, double heightMm);
    // The foot bar's paper and data texts for the current tab, or the empty
    // texts when no label tab is current.
    void refreshFootBar();

    // Local document files.
    void openFile(const QString &path, const QString &fileName, bool printNow);
    void updateRecentFiles(const QString &filePath, const QString &previewBase64, bool remove);
    QString askSaveFilePath();
    bool saveAsLocalFile(QObject *sender, const QString &cloudId, const QString &fatherId);
    bool writeLocalFile(QObject *sender, const QString &filePath, const QString &cloudId,
                        const QString &fatherId);
    NewFileBuild *newFileBuild() const;
    // The data-source dialog, made once on first use.
    DataBaseManagement *databaseDialog() const;
    void createDatabaseDialog();
    void createNewFileBuild();

    // Zoom and paper.
    // The zoom at which a paper of that size fits the tab area.
    double getFitZoomFactor(double widthMM, double heightMM, int rotate, double dpi) const;
    // Applies a whole paper record to the current label, its items keeping
    // their rotations.
    void setPaperProperty(PaperProperty property);
    void setPaperRotate(PaperItem *paper, int degrees);

    using SceneOperation = QPair<QString, std::function<bool(GraphicsScene *)>>;
    // The name of the last scene operation a command reached (tests read it),
    // and whether the scene had it.
    QString lastSceneOperation() const;
    bool lastSceneOperationRan() const;
    // The symbology of the next barcode and the type of the next code.
    static int nextBarcodeType();
    static int nextQRCodeType();

    // Cloud entries reached here; without a session they stop early.
    int getFileDetail(const QString &id, int fileType);
    QList<QPair<QString, int>> fileDetailRequests() const;
    // The cloud open and save dialog, made on first use and kept.
    SaveOpenCloudDocumentDialog *saveOpenCloudDialog() const;
    void showSaveOpenDialog(const QVariant &param);
    void saveFileToCloud(const CloudSaveRequest &request, int mode);
    CloudSaveSteps *cloudSaveSteps() const { return m_cloudSave; }
    QString currentCloudFileName() const { return m_currentCloudFileName; }
    // The tab index of a label's scene; -1 once its tab is gone.
    int tabIndexOf(const GraphicsScene *scene) const;

    // Data refresh clock (milliseconds since the epoch); tests set their own.
    void setClock(std::function<qint64()> clock);

    // Set while the view re-centres on its scene after a scroll range change;
    // label items ignore drags meanwhile.
    bool viewCentering = false;

signals:
    void loginSucceedSignal();
    // Deselects every label item.
    void cancelItemSelected();
    void checkVersionUpdateSignal();
    // Relayed to the foot bar: the corner handle shows while the host is normal.
    void windowMaxChangedSignal(bool showHandle);
    // The foot bar's corner handle travelled; the host window resizes by it.
    void geometryChangedSignal(QRect travel);
    void loginSignal();
    void tabIndexChangedSignal(int index);
    void subWebSignal(int subWeb);
    void exitSignal();
    // A document should be shown in the editor.
    void openFileIndexSignal(const QString &fileName);
    void refreshLabelManagerSignal();
    void outSignal();
    void inSignal();
    void showHostwidgetSignal();
    void copyShareExcelCallbackSignal(const char *url, int code, const char *data);
    void loginClickedSignal();
    void otherDeviceLoginSignal();
    void uploadLocalFileToSharedSignal(int);
    void optionChangeSignal(const OptionConfig &oldOptions, const OptionConfig &newOptions);

public slots:
    void readSharedMemorySlot();
    void openArgumentFiles();
    void showLabelTabByPath(const QString &path);

    // Tabs and exit.
    void tabWidget_currentChanged(int index);
    void action_close_triggered();
    void closeAllLabelTabs();
    // Whether the program may end now: every modified tab is saved, dropped
    // or the exit is cancelled.
    bool action_exit_triggered(bool windowVisible);
    void clipboardDataChangedSlot();
    void canUndoSlot(bool canUndo);
    void canRedoSlot(bool canRedo);

    // Command dispatch.
    void onToolButttonTriggered(const QString &objectName);
    void onFileMenuActionTriggereds(int code);
    void onLeftMenuTriggered(int code);

    void lineAction_triggered();
    void rectAction_triggered();
    void ellipseAction_triggered();
    void triangleAction_triggered();
    void textAction_triggered();
    void imageAction_triggered();
    void barCodeAction_triggered(int type);
    void QRCodeAction_triggered(int type);
    void richTextAction_triggered();
    // Arms the icon tool: the next click on the label places the picked icon.
    void fontIconAction_triggered();
    void tableAction_triggered();

    void action_alitop_triggered();
    void action_alibottom_triggered();
    void action_alileft_triggered();
    void action_aliright_triggered();
    void action_horcenter_triggered();
    void action_vercenter_triggered();
    void action_horsame_triggered();
    void action_versame_triggered();
    void action_movetop_triggered();
    void action_movelast_triggered();
    void action_movenext_triggered();
    void action_movebottom_triggered();
    void action_rotation90_triggered();
    void action_rotation180_triggered();
    void action_rotation270_triggered();
    void action_group_triggered();
    void action_ungroup_triggered();
    void action_lock_triggered();
    void action_bold_triggered();
    void action_italic_triggered();
    void action_underline_triggered();
    void action_strickout_triggered();
    void action_blackground_triggered();
    void action_copy_triggered();
    void action_cut_triggered();
    void action_paste_triggered(bool isRightMenu = false);
    void action_del_triggered();
    void action_allselect_triggered();
    void action_undo_triggered();
    void action_redo_triggered();
    void action_help_triggered();
    void action_feedback_triggered() {}
    void action_versionUpdate_triggered();
    void action_aboutTessra_triggered();

    // Local files.
    void action_new_triggered();
    void newLabelToolButtonClickedSlot(PaperProperty paper);
    void action_open_triggered();
    void openLocalFileSlot(int nFileType);
    void openBgImgSlot();
    void openRecentFileSlot(QAction *action);
    bool action_save_triggered();
    void action_saveas_triggered();
    void saveLocalFileSlot();
    void action_saveasjpg_triggered();
    void action_saveaspng_triggered();
    void action_saveaspdf_triggered();

    // Zoom, paper set-up and rotation.
    void action_zoomin_triggered();
    void action_zoomout_triggered();
    void action_zoomfit_triggered();
    // Opens the label set-up for the current paper; a confirmed change is one
    // undo step.
    void action_papersettings_triggered();
    void modifyLabelToolButtonClickedSlot(PaperProperty paper);
    void action_paperrotate_triggered();
    void horizontalScrollBarValueChangedSlot(int);
    void verticalScrollBarValueChangedSlot(int);
    void horizontalScrollBarRangeChangedSlot(int, int);
    void verticalScrollBarRangeChangedSlot(int, int);
    void mouseMovePosSlot(const QPointF &) {}

    // Options and language.
    void action_option_triggered();
    void optionDialogSaveSlot(QMap<QString, int> values);
    void customValueChangedSlot(const char *key, const QVariant &value);
    void quicklyNewLabelSlot(const QVariant &data);
    int promptRestartSlot();

    // Data source and records of the current label.
    void databaseSlot();
    void databaseUpdate();
    void databaseButton(int state);
    void loadDatabaseFinishedSlot(const QString &id, const QString &filename);
    void onConfirmDatabaseUseSlot(const QString &id, const QString &filename, int sheet = 0,
                                  int containFirstRowField = 1, const QString &spliter = QStringLiteral(","),
                                  int format = 0);
    void onDelDataClickedSlot(const QString &id, const QString &filename, bool isTmpDb = true);
    void dataBaseChooseFileSlot();
    void firstRecord();
    void previousRecord();
    void nextRecord();
    void lastRecord();
    void onLabelPageChanged();
    void variableIndexChangedSlot();
    void copyShareExcel(const QString &keyword);
    void copyShareExcelCallbackSlot(const char *url, int code, const char *data);

    // Print entries.
    void multiPrint();
    void fastPrintSlot(const QString &idOrName, const QString &xmlData, const QVariant &param);
    void showPrintPreview(int authority, const QString &idOrName, const QString &xmlData,
                          const QVariant &varParam);
    void openPrintPreviewPageSlot(int n);
    void printRecord(int count);
    // The dialog's close handler: the dialog goes unless a job is printing.
    void printDialogClosed(QObject *dialog);
    // A fast print's data source goes with its dialog.
    static void releaseFastPrintData();

    // Cloud entries that need no session.
    void checkAuthoritySlot();
    void tipOpenSlot();
    // A finished cloud download; a background picture goes to the current
    // label when it still asks for that address.
    void downloadCloudFileSlot(const QString &path, const QVariant &info);
    void openCloudFileSlot(const QVariant &vData);
    void cloudImgeChangeLocalSlot(const QVariantMap &varMap);
    void openTemplateSlot(const QString &first, const QString &second);
    void saveCloudFileSlot(const QString &folderId, const QString &fileName);
    void sharedFolderUploadFileSlot(const QVariant &n);
    void action_saveascloud_triggered();
    void action_exportFile_triggered();

protected:
    void changeEvent(QEvent *event) override;

private:
    friend class CloudSaveSteps;
    friend class CloudFileSteps;
    friend class DataSourceRecords;
    friend class CommandDispatch;
    friend class LocalDocumentFiles;
    friend class ZoomPaperSetup;
    friend class OptionsLanguage;
    friend class PrintEntries;
    friend class CloudEntries;
    friend class ActionStates;
    friend class LabelTabs;

    // The collaborators that need none of the widgets.
    void createSections();
    void setupUi();
    void connectChildren();
    void createShortcuts();
    void connectNetworkServer();
    // The options come once, on the very first start.
    void offerOptionsOnFirstStart();

    GraphicsView *viewAt(int index) const;
    GraphicsScene *sceneAt(int index) const;
    PaperItem *currentPaper() const;
    int currentTabIndex() const;
    QString currentTabTitle() const;
    // Every item of every tab deselects itself; each scene reacts once.
    void deselectAllItems();
    void applySceneZoom(double oldZoom, double newZoom);
    void armItemCreation(int itemType, int cursorIndex);
    // The failed save or export, with the file and the reason.
    void reportWriteFailure(const QString &path, const QString &reason);
    void centreCurrentView();
    bool isPrintDialogVisible() const;

    QVBoxLayout *m_mainLayout = nullptr;
    ToolBar *m_toolBar = nullptr;
    LeftMenuWidget *m_leftMenu = nullptr;
    CenterWidget *m_centerWidget = nullptr;
    FootWidget *m_footWidget = nullptr;

    LabelTabs *m_tabs = nullptr;
    PrinterBox *m_printerBox = nullptr;
    PrintEntries *m_print = nullptr;
    void *m_usbLibrary = nullptr;
    std::unique_ptr<OpenDocuments> m_openDocuments = std::make_unique<OpenDocuments>();

    SingleInstanceHandOver *m_handOver = nullptr;
    DataSourceRecords *m_records = nullptr;
    CommandDispatch *m_commands = nullptr;
    LocalDocumentFiles *m_files = nullptr;
    ZoomPaperSetup *m_zoom = nullptr;
    OptionsLanguage *m_options = nullptr;
    ActionStates *m_actionStateKeeper = nullptr;
    ActionMaps *m_actionMaps = nullptr;
    ActionButtonEnable *m_actionButtonEnable = nullptr;
    QPointer<QWidget> m_propertyWidget;
    QString m_currentCloudFileName;
    CloudSaveSteps *m_cloudSave = nullptr;
    CloudFileSteps *m_cloudFiles = nullptr;
    CloudEntries *m_cloud = nullptr;
};

// The one main window, which the document reader and the items reach it by.
extern MainWidget *mainWidgetInstance;
