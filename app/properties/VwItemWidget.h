#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QToolButton;

// One row of the content editor's segment list: the segment's text and its
// delete, move-up and move-down buttons (ids 0, 1 and 2).
class VwItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VwItemWidget(const QString &text, QWidget *parent = nullptr);

    QToolButton *button(int id) const;

public slots:
    void setText(const QString &text);
    QString getText() const;
    void onBtnGroupSlot(int id);
    void setBtnVisible(bool visible);

signals:
    void onBtnClickedSignal(int id);

private:
    QLabel *m_label;
    QButtonGroup *m_group;
};
