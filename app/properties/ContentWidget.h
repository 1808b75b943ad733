#pragma once

#include "ContentStruct.h"
#include "TextDataStruct.h"

#include <QVariant>
#include <QWidget>

class QComboBox;
class QCompleter;
class QListWidget;
class QPushButton;
class QTextEdit;
class VwItemWidget;

// The content editor of text, barcode and code items (ContentStruct holding a
// TextDataStruct): the segment list, the current segment's kind, data column
// and text; segments are added, deleted and moved, and every change is sent
// as the whole content with a change code (1 kind, 2 column, 3 text).
class ContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ContentWidget(const QString &caption, QWidget *parent = nullptr);

    QComboBox *kindBox() const { return m_kindBox; }
    QComboBox *columnBox() const { return m_columnBox; }
    QTextEdit *textField() const { return m_textField; }
    QListWidget *segmentList() const { return m_list; }
    QPushButton *addButton() const { return m_addButton; }
    VwItemWidget *rowWidget(int row) const;
    // The nineteen lists as shown.
    TextDataStruct shownState() const { return m_shown; }
    QStringList fieldNames() const { return m_fieldNames; }

public slots:
    void setValue(const QVariant &value);

signals:
    void valueChanged(const QVariant &value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void dataSourceChangedSlot(int kind);
    void columnNameChangedSlot(int index);
    void textChangedSlot();
    void currentRowChangedSlot(int row);
    void addBtnSlot();
    void onBtnClickedSlot(int id);

private:
    void delItem();
    void moveUpItem();
    void moveDownItem();
    void moveItem(int from, int to);

    void connectControls();
    void disconnectControls();
    void connectText();
    void disconnectText();
    void connectList();
    void disconnectList();

    int segmentCount() const { return m_shown.textList.size(); }
    int kindAt(int row) const { return m_shown.dataSourceList.value(row); }
    void fillKindBox(int kind);
    void fillColumnBox(int row);
    void replaceCompleter();
    void enableTextFor(int kind);
    void rebuildRows();
    VwItemWidget *appendRow(const QString &text);
    void showButtonsOfCurrentRow();
    void copyShownIntoRecord();
    void send(int changeCode);
    void emitRecord();
    QString currentDataId() const;

    QComboBox *m_kindBox;
    QComboBox *m_columnBox;
    QTextEdit *m_textField;
    QListWidget *m_list;
    QPushButton *m_addButton;
    QCompleter *m_completer = nullptr;

    ContentStruct m_received;
    TextDataStruct m_copy;
    TextDataStruct m_shown;
    bool m_firstCreate = false;
    int m_storedIndex = 0;
    QStringList m_fieldNames;
    QString m_placeholder;
};
