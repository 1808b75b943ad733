#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// An icon-and-text row of the left tab lists (the home page's and the open
// and save dialog's). A long text is elided with the whole text as tool tip.
class LeftTabItem : public QWidget
{
    Q_OBJECT
public:
    explicit LeftTabItem(QWidget *parent = nullptr);

    // Keeps the previous picture when the path does not load.
    void setIcon(const QString &path);
    void setText(const QString &text);
    void setNameStyleSheet(const QString &styleSheet);
    void setRowMargins(int left, int top, int right, int bottom);

    QLabel *iconLabel() const { return m_icon; }
    QLabel *nameLabel() const { return m_name; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_outer = nullptr;
    QHBoxLayout *m_inner = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
};
