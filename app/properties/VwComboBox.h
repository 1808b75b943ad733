#pragma once

#include "ComboBoxStruct.h"

#include <QVariant>
#include <QWidget>

class QLabel;
class VComboBox;

// The drop-down editor (ComboBoxStruct): a choice list, or an editable box
// whose typed text is sent at every change and once more, marked committed,
// when Enter is pressed.
class VwComboBox : public QWidget
{
    Q_OBJECT

public:
    VwComboBox(const QString &caption, QWidget *parent = nullptr);
    explicit VwComboBox(QWidget *parent = nullptr);

    VComboBox *comboBox() const { return m_box; }
    ComboBoxStruct record() const { return m_record; }

public slots:
    void setValue(const QVariant &value);

signals:
    void valueChanged(const QVariant &value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void valueChangedSlot(int index);
    void textChangedSlot(const QString &text);

private:
    void send(const ComboBoxStruct &record);
    void fillEntries();
    void fitPopupWidth();
    bool handleEnter(QKeyEvent *event);

    QLabel *m_label;
    VComboBox *m_box;
    ComboBoxStruct m_record;
    // The Enter already sent on its way through the line edit.
    const QEvent *m_filteredEnter = nullptr;
    int m_lastIndex = -2;
    QString m_lastText;
};
