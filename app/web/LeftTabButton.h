#pragma once

#include <QSize>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// An icon-and-text click area (the home page's "new" and "open" buttons),
// with pictures for its states kept as dynamic properties.
class LeftTabButton : public QWidget
{
    Q_OBJECT
public:
    explicit LeftTabButton(QWidget *parent = nullptr);

    void setIconSize(const QSize &size);
    // Keeps the previous picture when the path does not load; a stored icon
    // size scales the picture into it.
    void setIcon(const QString &path);
    void setText(const QString &text);
    void setNameStyleSheet(const QString &styleSheet);
    void setLayoutMargins(int left, int top, int right, int bottom);
    void setStateIcons(const QString &normal, const QString &select, const QString &down, const QString &disable);
    // 0 normal, 1 select, 2 down, 3 disable; other states change nothing.
    void showStateIcon(int state);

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
    QSize m_iconSize{0, 0};
};
