#pragma once

#include <QHeaderView>
#include <QPoint>
#include <QRect>

// A table header whose first section carries a three-state check box standing
// for every row of the table.
class TableHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit TableHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    // 0 unchecked, 1 partly checked, 2 checked.
    void setCheckState(int state);
    int checkState() const { return m_checkState; }
    void setCheckBoxEnabled(bool enabled);
    bool isCheckBoxEnabled() const { return m_checkBoxEnabled; }
    // Where section 0's box was last painted; empty before that.
    QRect checkRect() const { return m_checkRect; }

    // The 20 x 20 box centred in a section rectangle.
    static QRect centredCheckRect(const QRect &section);

signals:
    void headCheckBoxToggled(bool checked);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void repaintFirstSection();

    int m_checkState = 0;
    bool m_checkBoxEnabled = true;
    QPoint m_lastMousePos{30, 30};
    mutable QRect m_checkRect;
};
