#pragma once

#include <QWidget>

class VLineEdit;
class QWidget;

// The entry for a member's mobile phone number, with an underline that
// brightens while it has the keyboard focus.
class PhoneEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PhoneEditWidget(QWidget *parent = nullptr);

    QString text() const;
    void setEditFocus();

signals:
    void phoneLineEdittextChangedSignal(const QString &text);

public slots:
    void phoneEditFocusInSlot();
    void phoneEditFocusOutSlot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VLineEdit *m_edit = nullptr;
    QWidget *m_line = nullptr;
};
