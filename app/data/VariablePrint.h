#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

class QStandardItemModel;
class QTableView;

// The print dialog's page of keyboard prompts: one row per prompt with its name
// and an editor (a line edit, or a date picker for date segments). Every edit is
// reported at once; dragging a row onto another exchanges their places and
// writes the new order into the items' "promptindexlist".
class VariablePrint : public QWidget
{
    Q_OBJECT

public:
    // One prompt: the segment of an item whose value is typed at print time.
    class VariableInfo : public QObject
    {
    public:
        explicit VariableInfo(QObject *parent = nullptr) : QObject(parent) {}

        QObject *item = nullptr;
        QString promptName;
        QString value;
        QString dateFormat;
        QString shareFieldName;
        int dataSourceType = 0;
        int fieldIndex = 0;
        int promptIndex = 0;
    };

    explicit VariablePrint(QWidget *parent = nullptr);
    ~VariablePrint() override;

    void initVariableTable(int rowCount, const QStringList &headerLabels);
    // The page takes the record; null is ignored.
    void addVariableInfo(VariableInfo *record);
    void createVariableRows();

    QTableView *tableView() const { return m_tableView; }
    QStandardItemModel *model() const { return m_model; }
    // Records in row order once the rows are built.
    QList<VariableInfo *> records() const { return m_records; }
    QWidget *editorAt(int row) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void variableValueChanged(QObject *item, QString value, int dataSourceType, int fieldIndex);
    void variableIndexChanged();

protected slots:
    void lineEditTextChanged(const QString &text);
    void dateComboboxTextChanged(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addDateRow(int row, VariableInfo *record);
    void addLineEditRow(int row, VariableInfo *record);
    void setNameCell(int row, const VariableInfo *record);
    void selectRow(int row);
    void reportChange(QObject *editor, const QString &text);
    // Sets a sharing row's editor without running its change handling.
    void setEditorQuietly(int row, const QString &text);
    int rowOfEditor(const QObject *editor) const;
    bool handleDrop(class QDropEvent *event);

    QTableView *m_tableView = nullptr;
    QStandardItemModel *m_model = nullptr;
    QList<VariableInfo *> m_records;
};
