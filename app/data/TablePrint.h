#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

class CellTextDelegate;
class CheckBoxDelegate;
class MySpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QVBoxLayout;
class SearchFieldComboBox;
class TableHeaderView;

// The page on which the user picks the records of the data source to print or
// export and their copies: one row per record with a check cell, a copies spin
// box and the record's fields; a header box for all rows, a record-range text
// and a search that hides rows. Every change of the selection is reported as two
// parallel lists, rows (from 0) and copies, of the checked rows the user sees.
class TablePrint : public QWidget
{
    Q_OBJECT

public:
    explicit TablePrint(QWidget *parent = nullptr);
    ~TablePrint() override;

    // Builds the model and header; called once per page.
    void addTableHeader(int recordCount, int fieldCount, const QStringList &fieldNames);
    // Keeps the columns (key "1", "2", ... to one value per record) and queues the fill.
    void setTabelData(const QMap<QString, QStringList> &columns);
    void setControlsEnabled(bool enable, bool force);
    // Mode bit 0 locks the rows, bit 3 makes checked the default; flags bit 4
    // makes the copies editable.
    void setRowCheckOptions(int mode, int flags);
    // 0 or 2; other values are ignored.
    void setHeaderCheckState(int state);
    // The checked rows the user sees, ascending, and their copies.
    void getSelectedRecords(QList<int> &rows, QList<int> &copies) const;
    // Stops the fill and removes the spin boxes in batches; owner comes back
    // with clearFinished. A null owner only stops the fill.
    void clearCtrl(QWidget *owner);

    static int textWidth(const QString &text, int flags = Qt::AlignLeft | Qt::AlignVCenter);

    // Inspection for the hosts and tests.
    QStandardItemModel *model() const { return m_model; }
    QTableView *tableView() const { return m_tableView; }
    TableHeaderView *headerView() const { return m_header; }
    bool isFilling() const;
    int rowMode() const { return m_rowMode; }
    int spinBoxCount() const;
    MySpinBox *spinBoxAt(int row) const;

    // Runs one batch of this page's pass (the queue calls it once per event-loop
    // turn); true when the pass has ended, completed or aborted.
    bool fillBatch();
    // The queue has taken the page off: reports a completed pass.
    void endFillPass();

signals:
    void rangeValueChange(QList<int> rowList, QList<int> copiesList);
    void insertFinished();
    void clearFinished(QWidget *widget);
    void itemSelectChange(int row, int state);

public slots:
    void headCheckBoxToggled(bool checked);

private slots:
    void itemCheckBoxStateChanged(bool checked, int row, int col);
    void copiesSpinBoxValueChanged(int value);
    void tableViewVerticalScrollBar(int minValue);
    void searchColumnField();
    void itemRangeToSelectItem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Selection
    {
        QList<int> rows;
        QList<int> copies;
        QString rangeText;
        int visible = 0;
    };
    struct CheckCell
    {
        int state = 0;
        int enabled = 0;
        bool present = false;
    };
    enum class FillPhase { Rows, Columns, Done };

    void setupUi();
    void retranslateUi();
    void setSelectionText(int checked, int total, const QString &rangeText);
    CheckCell checkCell(int row) const;
    void setCheckCell(int row, int state, int enabled);
    void setCheckState(int row, int state);
    CheckCell wantedCheckCell() const;
    int copiesOf(int row) const;
    Selection selection() const;
    MySpinBox *ensureSpinBox(int row);
    void setSearchFields(const QList<int> &fields);
    void runSearch(const QString &key);
    void teardownTick();
    void restartPass();
    bool fillRowsBatch(const class QElapsedTimer &clock);
    bool fillColumnsBatch(const class QElapsedTimer &clock);

    QHBoxLayout *m_horizontalLayout_3 = nullptr;
    QWidget *m_bgWidget = nullptr;
    QWidget *m_searchkeyBgWidget = nullptr;
    SearchFieldComboBox *m_searchFieldName = nullptr;
    QLineEdit *m_editSearchKey = nullptr;
    QPushButton *m_btnSearch = nullptr;
    QTableView *m_tableView = nullptr;
    QLabel *m_selectRecordText = nullptr;
    QLabel *m_recordPage = nullptr;
    QLineEdit *m_editSelectRange = nullptr;

    QStandardItemModel *m_model = nullptr;
    TableHeaderView *m_header = nullptr;
    CheckBoxDelegate *m_checkDelegate = nullptr;
    CellTextDelegate *m_textDelegate = nullptr;
    QVector<MySpinBox *> m_spinBoxes;

    bool m_abort = false;
    QMap<QString, QStringList> m_pending;
    int m_fieldCount = 0;
    int m_rowMode = 1;
    bool m_copiesEnabled = false;
    bool m_controlsEnabled = false;
    QList<int> m_searchFields;
    int m_spinBoxCounter = 0;
    bool m_inRangeEntry = false;

    FillPhase m_phase = FillPhase::Done;
    int m_fillRow = 0;
    QStringList m_fillKeys;
    int m_fillKey = 0;
    int m_fillValue = 0;
    int m_fillWidth = 0;

    int m_teardownCursor = 0;
    QTimer *m_teardownTimer = nullptr;
    QPointer<QWidget> m_teardownOwner;
};
