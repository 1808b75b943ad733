#pragma once

#include "ShadowDialog.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class ExportFileRender;
class ExportFileScene;
class LoadingAnimation;
class QComboBox;
class QGraphicsView;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class TablePrint;
class TitleWidget;
class VCustomButton;

// "Export": a preview of the current label, the records of its data source
// with their copies, stepping through the labels, and the choice of format
// (PNG, JPG, PDF), watermark (none, custom, default) and quality (100, 300,
// 600 %). The export itself is handed to the renderer, which writes on its
// own thread; the dialog hides at once and deletes itself once the export has
// ended and its record table is cleared (or at once after a close without
// export).
class ExportFileDialog : public ShadowDialog
{
    Q_OBJECT

public:
    // The folder chooser: answers the chosen folder, empty when cancelled.
    using FolderChooser = std::function<QString(QWidget *parent, const QString &title, const QString &start)>;
    // The message box: answers the button pressed (1, 2, 3) or 0.
    using MessageShower = std::function<int(const QString &text, int kind)>;

    explicit ExportFileDialog(QWidget *parent = nullptr);
    ~ExportFileDialog() override;

    void setSaveFilePath(const QString &name, const QString &caption);
    void addPreviewItem(const QString &documentText, double dpi, double fontdpi, const QString &dataFileKey);
    void addTablePrintPage();

    int exportType() const { return m_exportType; }
    int watermarkType() const { return m_watermarkType; }
    int quality() const { return m_quality; }
    ExportFileRender *renderer() const { return m_renderer; }
    ExportFileScene *previewScene() const;

    void setFolderChooser(FolderChooser chooser);
    void setMessageShower(MessageShower shower);

signals:
    void on_previousBtn_signal();
    void on_nextBtn_signal();
    void on_pageSpinBox_textEdited_signal(int value);
    void on_tablePrint_valueChange_signal(const QList<int> &rowList, const QList<int> &copiesList);
    void checkVersion();
    void loginSucceedSignal();

public slots:
    void defaultSelectTableRange();
    void loadDatabaseFinished();
    void on_exportTypeCombox_currentIndexChanged(int index);
    void onWatermarkChanged();
    void confirmWatermarkSlot(const QVariant &property);
    void onQualityChanged();
    void on_exportBtn_clicked();
    void on_previousBtn_clicked();
    void on_nextBtn_clicked();
    void on_pageSpinBox_valueChanged(int value);
    void setLeftRecordValid(bool valid);
    void setRightRecordValid(bool valid);
    void changepageSpinBoxPage(int page);
    void setPageLabel(int total);
    void exportFinishedSlot(int outcome, const QStringList &failedFiles);
    bool onClose();
    void showAnimation(bool show);
    void deleteAnimation();
    void setDataBaseBtn(int count);
    void setReg(int count);
    void tablePrintValueChangedSlot(const QList<int> &rowList, const QList<int> &copiesList);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The preview is fitted again once the view has its real size.
    void showEvent(QShowEvent *event) override;

private slots:
    void tableClearedSlot(QWidget *widget);

private:
    void setupUi();
    QWidget *buildLeftSide(QWidget *parent);
    QWidget *buildControls(QWidget *parent);
    QGridLayout *buildButtonRow(QWidget *parent, const QString &name, VCustomButton **buttons,
                                const char *const *names);
    QVBoxLayout *buildRightSide(QWidget *parent);
    QWidget *buildToolRow(QWidget *parent);
    void retranslateUi();
    void fillFormatList();

    void applyWatermarkChoice(QObject *sender);
    void applySelection(const QList<int> &rowList, const QList<int> &copiesList);
    void startExport();
    bool confirmReplacing(const QStringList &targets);
    void placeAnimation();
    void removeAnimation();
    void closeWhenDone();

    TitleWidget *m_title = nullptr;
    QLabel *m_formatLabel = nullptr;
    QLabel *m_setLabel = nullptr;
    QLabel *m_qualityLabel = nullptr;
    QComboBox *m_exportTypeCombox = nullptr;
    VCustomButton *m_watermarkButtons[3] = {};
    VCustomButton *m_qualityButtons[3] = {};
    QLabel *m_rangeLabel = nullptr;
    QWidget *m_tableFrame = nullptr;
    TablePrint *m_tablePrint = nullptr;
    QPushButton *m_exportBtn = nullptr;
    QLabel *m_fileName = nullptr;
    QGraphicsView *m_graphicsView = nullptr;
    QToolButton *m_previousBtn = nullptr;
    QToolButton *m_nextBtn = nullptr;
    QSpinBox *m_pageSpinBox = nullptr;
    QLabel *m_pageLabel = nullptr;

    ExportFileRender *m_renderer = nullptr;
    QPointer<LoadingAnimation> m_loadingAnimation;
    bool m_loadingFinished = false;
    bool m_exportStarted = false;
    bool m_exportFinished = false;
    bool m_tableCleared = false;
    int m_exportType = 2;
    int m_watermarkType = 0;
    int m_quality = 1;

    FolderChooser m_folderChooser;
    MessageShower m_messageShower;
};
