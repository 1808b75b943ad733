#pragma once

#include "ShadowDialog.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class FloatTipsView;
class PrintManagementForm;
class PrinterChoiceRows;
class PrintPromptPage;
class PrintRecordPages;
class QButtonGroup;
class TablePrint;

// The "Print Preview" dialog every label is printed from: printer and
// connection, print-to-file, direction, "Number" or "Custom Print" with its
// count or copies field, the record, no-database and prompt pages, and the
// preview with its zoom and record tools. It never prints itself: every choice
// goes to the print engine by a signal the main window connects. The widgets
// are PrintManagementForm's; the printer rows (PrinterChoiceRows), the record
// pages (PrintRecordPages) and the prompt page (PrintPromptPage) do their own
// work, and the dialog's slots for them pass the call on.
class PrintManagement : public ShadowDialog
{
    Q_OBJECT

public:
    using Form = PrintManagementForm;

    explicit PrintManagement(QWidget *parent = nullptr);
    ~PrintManagement() override;

    void addPreviewView(QWidget *view);
    void setOutputFilePath(const QString &name, const QString &text);
    // The ".prn" path the save dialog starts with: the save folder plus the
    // document's name when that is a safe file name, else the folder alone.
    QString suggestedOutputFile() const;
    static QString safeFileBaseName(const QString &name);

    int printNumber() const { return m_printNumber; }
    int copies() const { return m_copies; }
    int groups() const { return m_groups; }
    bool isClosing() const { return m_isClose; }
    FloatTipsView *statusTip() const;
    // The page that stands for the record page: the current page when it
    // is one, else the page at index 1.
    TablePrint *tablePrintPage() const;

public slots:
    // The engine's end of a job: the dialog takes input again, and in "Print
    // close" closes unless the job failed.
    void restoreAfterPrint();
    // A job that failed or was refused: the dialog stays open with its choices.
    void printFailedSlot(const QString &reason);
    void setEnabelPrintBtn(bool enabel);
    void setDataBaseBtn(int count);
    void setPageLabel(int count);
    void setReg(int count);
    void setPrintBtn(int count);
    void setTabViewVisable(int kind);
    void printerListChanged();
    void setLabelSizeSlot(double width, double height);
    void setLabelColumnSlot(int columns);
    void addVariablePrintPage(int variables, bool show = true);
    void addVariableListSlot();
    void addTablePrintPage(const QString &id, int printStartIndex);
    void on_variableValueChanged(QObject *item, QString value, int dataSourceType, int fieldIndex);
    void on_variableIndexChanged();
    void addNoDatabasePageSlot();
    void removeNoDatabasePageSlot();
    void showDatabaseCtrlSlot(bool show);
    void on_selectCopiesFieldComboBox_currentIndexChanged(int index);
    void loadDatabaseFinished();
    void initCopiesAndGroupsSlot(int copies, int groups);
    void initPrintMemoryParamSlot(const QVariant &variant);
    void showOutputFileSlot(int status);
    void connectTypeChangedSlot(int id);
    void on_popupButton_clicked();
    void bluetoothChangedSlot(const QString &name, qulonglong address);
    void connectStatusSlot(qulonglong address, int status);
    void on_bluetoothProToolButton_clicked();
    void on_printProToolButton_clicked();
    void on_driveboxTextChanged(const QString &name);
    void printerStatusChangedSlot();
    void on_printToolButton_clicked();
    void on_printNumberSpinBox_valueChanged(int value);
    void on_optionToolButton_clicked();
    void on_zoomOutBtn_clicked();
    void on_zoomInBtn_clicked();
    void on_fitWindowBtn_clicked();
    void on_firstBtn_clicked();
    void on_frontBtn_clicked();
    void on_lastBtn_clicked();
    void on_nextBtn_clicked();
    void setLeftRecordValid(bool valid);
    void setRightRecordValid(bool valid);
    void on_pageSpinBox_valueChanged(int value);
    void changepageSpinBoxPage(int page);
    void on_numberRadioButton_clicked();
    void on_rangePrintRadioButton_clicked();
    bool onClose();
    void updateCopiesAndGroupsSlot(int copies, int groups);
    void showAnimation(bool show);
    void deleteAnimation();

signals:
    void on_printProToolButton_signal(WId window, QWidget *dialog);
    void on_printToolButton_signal(QString outputFile, int mode);
    void on_printNumberSpinBox_valueChanged_signal(int count);
    void on_zoomOutBtn_signal();
    void on_zoomInBtn_signal();
    void on_fitWindowBtn_signal();
    void on_firstBtn_signal();
    void on_frontBtn_signal();
    void on_lastBtn_signal();
    void on_nextBtn_signal();
    void on_pageSpinBox_textEdited_signal(int page);
    void onCloseSignal(QObject *object);
    void printerChanged(QString name, int method);
    void on_tablePrint_valueChange_signal(QList<int> rowList, QList<int> copiesList);
    void on_printModeChange(int mode);
    void updateCopiesAndGroupsSignal(int copies, int groups);
    void startSequenceSignal();
    void variableIndexChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;

private:
    static constexpr int kResizeEdge = 9;

    void connectForm();
    void addDirectionButtonGroup();
    void directionClicked(int id);
    void updateViewBottomControl(int mode);
    void onPrint();
    void endWaitingForJob();
    // Enter in the page box goes to the typed page; false for other widgets.
    bool goToTypedPage();
    // Enter in a field of the record page confirms that field alone.
    bool confirmsRecordEntry() const;
    bool askOutputFile(QString *path);
    void tablePrintClearFinished(QWidget *widget);
    // The records chosen in "Custom Print" reach the tool row and the engine.
    void showSelection(const QList<int> &rows, const QList<int> &copies, int total);
    void setPageRange(int count);
    int edgeAt(const QPoint &globalPos) const;
    bool beginEdgeResize(const QPoint &globalPos);

    PrintManagementForm *ui = nullptr;
    int m_printNumber = 1;
    int m_copies = 1;
    int m_groups = 1;
    bool m_isClose = false;
    // Set while a "Print close" job runs: the dialog closes once it printed.
    bool m_closeAfterJob = false;
    bool m_jobFailed = false;

    QButtonGroup *m_directionGroup = nullptr;
    QButtonGroup *m_modeGroup = nullptr;
    PrinterChoiceRows *m_printers = nullptr;
    PrintRecordPages *m_records = nullptr;
    PrintPromptPage *m_prompts = nullptr;
    // The dialog's own resizing where the window system offers none.
    int m_resizeEdge = 0;
    QPoint m_resizeStart;
    QRect m_resizeGeometry;
};
