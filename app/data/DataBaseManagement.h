/*
 * Declares the database dialog's widgets, its state and its protocol with a data registry. Every
 * outgoing signal carries the data source id and a file path. loadTempDbFileSignal asks for a
 * temporary read and returns a status, while onSureToolBtnClickedSignal, onDelDataClickedSignal
 * and onFirstLineState commit or undo. Results come back through the public slots, which refill
 * the preview table and the sheet box. Two paths are kept apart: the previewed file (shownFile)
 * and the confirmed one (confirmedPath), and m_isTmpDb tells whether the preview still needs
 * confirming.
 */
#pragma once

#include "ShadowDialog.h"

#include <QMap>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QUrl;

// The "Database" dialog: the user picks the label's data file and how it is read
// (sheet, field format, first line as field names, separator for text files)
// over a preview the registry reads for it. Nothing becomes the document's data
// source before Confirm; Cancel leaves the source as it was.
class DataBaseManagement : public ShadowDialog
{
    Q_OBJECT

public:
    explicit DataBaseManagement(QWidget *parent = nullptr);

    // When true, Confirm hands the shown file on and Cancel deletes it; Cancel always sets it back
    // to false.
    void setTmpDb(bool tmp) { m_isTmpDb = tmp; }
    bool isTmpDb() const { return m_isTmpDb; }
    void setDataSourceId(const QString &id) { m_dataSourceId = id; }
    QString dataSourceId() const { return m_dataSourceId; }
    void setDatabaseData(const QString &path, const QStringList &sheetList,
                         const QMap<QString, QStringList> &mapColumnData, const QStringList &fieldNameList,
                         int firstRowIsField);
    void setFileType(int kind);
    void chooseDatabaseFile();
    void loadDownloadedDatabase(const QString &path);

    QString shownFile() const;
    QString confirmedPath() const { return m_confirmedPath; }
    int sheetPosition() const { return m_sheetPosition; }
    QString separator() const { return m_separator; }

    // Check File hands only existing regular data files (.txt, .csv, .xls,
    // .xlsx) to the desktop: the path may come from a document.
    static bool isOpenableDataFile(const QString &path);
    // Replaceable for tests: the desktop opener and the open-file chooser.
    using FileOpener = std::function<bool(const QUrl &)>;
    using FileChooser = std::function<QString(const QString &title, const QString &folder, const QString &filter)>;
    // A replacement stays in force for the rest of the process and is used by Check File.
    static void setFileOpener(FileOpener opener);
    static void setFileChooser(FileChooser chooser);

signals:
    // Returns the last connected slot's value, and loadDatabase treats 0 as success. With no
    // receiver the signal also returns 0, which is why loadDatabase counts receivers first.
    int loadTempDbFileSignal(const QString &id, const QString &filename, int sheet, int containFirstRowField,
                             const QString &spliter, int format);
    // If confirmed is false the setting applies only to the temporary read; if true it applies to
    // the confirmed source.
    void onFirstLineState(const QString &id, const QString &filename, int firstRow, bool confirmed);
    void onSureToolBtnClickedSignal(const QString &id, const QString &filename, int sheet,
                                    int containFirstRowField, const QString &Spliter, int format);
    // isTmpDb is true for a temporary read and false when a confirmed file is dropped on Confirm
    // after Delete Data.
    void onDelDataClickedSignal(const QString &id, const QString &filename, bool isTmpDb);
    void dataBaseChooseFileSignal();
    void onStyleComboxCurrentIndexChangedSignal(int index);
    void onCancleToolBtnClickedSignal();

public slots:
    void addTempDbDataSlot(const QMap<QString, QStringList> &mapColumnData, const QStringList &firstRowList,
                           const QStringList &sheetList);
    void updateTableViewField(bool useFirstLine, const QStringList &firstLineData, const QStringList &fieldNameList);
    void clearTableViewData();
    void addTabHeaderCombox(const QStringList &list);
    void setPathLabel(const QString &path);
    void addTableViewData(const QMap<QString, QStringList> &mapColumnData, const QStringList &fieldNameList);
    void onClose();
    void onTabHeaderComboxCurrentIndexChanged(int index);

private slots:
    void on_styleCombox_currentIndexChanged(int index);
    void on_chooseFileToolButton_clicked();
    void on_delDataToolButton_clicked();
    void on_searchFile_clicked();
    void on_symbolComboBox_currentIndexChanged(int index);
    void on_symbolLineEdit_textChanged(const QString &text);
    void on_firstFieldCheckBox_clicked(bool checked);
    void on_fieldFormatComboBox_currentIndexChanged(int index);
    void on_sureToolBtn_clicked();
    void on_cancleToolBtn_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    QWidget *buildLeftColumn(QWidget *parent);
    QWidget *buildRightColumn(QWidget *parent);
    void retranslateUi();
    void fillFixedBoxes();
    void applyKindLayout(int index);
    void updateSeparatorField();
    void updateConfirmEnabled();
    void loadDatabase(const QString &path);
    int firstLineValue() const;
    int formatValue() const;
    void connectSheetBox();
    void disconnectSheetBox();
    bool isCloudDownload(const QString &path) const;
    // Says under the preview whether a full read leaves lines out.
    void showCut(bool cut);
    void showLoadFailure(const QString &path);
    QStringList displayFieldNames(const QStringList &names) const;

    QLabel *m_label_63 = nullptr;
    QComboBox *m_styleCombox = nullptr;
    QToolButton *m_chooseFileToolButton = nullptr;
    QLabel *m_pathLabel = nullptr;
    QToolButton *m_delDataToolButton = nullptr;
    QToolButton *m_searchFile = nullptr;
    QLabel *m_label_64 = nullptr;
    QCheckBox *m_firstFieldCheckBox = nullptr;
    QLabel *m_symbolLabel = nullptr;
    QComboBox *m_symbolComboBox = nullptr;
    QLineEdit *m_symbolLineEdit = nullptr;
    QToolButton *m_sureToolBtn = nullptr;
    QToolButton *m_cancleToolBtn = nullptr;
    QComboBox *m_tabHeaderCombox = nullptr;
    QComboBox *m_fieldFormatComboBox = nullptr;
    QTableView *m_tableView = nullptr;
    QLabel *m_sampleText = nullptr;
    QLabel *m_cutLabel = nullptr;
    class TitleWidget *m_titleWidget = nullptr;

    QString m_dataSourceId;
    // Path of the last confirmed source; empty when the document has none.
    QString m_confirmedPath;
    // The first-line setting the dialog was opened with, which Cancel restores.
    bool m_storedFirstRow = true;
    bool m_isTmpDb = false;
    // Last kind index seen by the kind handler; -1 after the kind box is cleared.
    int m_kindPosition = 0;
    // Sheet of the current preview. It is reset to 0 for each newly loaded file and handed on by
    // Confirm.
    int m_sheetPosition = 0;
    // Every assignment is guarded or fixed, so it holds the last non-empty choice and is never
    // empty.
    QString m_separator = QStringLiteral(",");
    // Empty while the sheet box is disconnected, which connectSheetBox checks before connecting.
    QMetaObject::Connection m_sheetConnection;
};
