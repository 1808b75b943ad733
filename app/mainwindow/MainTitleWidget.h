#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;

// The host window's whole content widget. Its top strip stands in for the
// system caption: dragging moves the window, a double click maximises or
// restores it. It only emits; the host window acts.
class MainTitleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MainTitleWidget(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QWidget *titleStrip() const { return m_titleBackground; }
    int anchor() const { return m_anchor; }
    bool isPressed() const { return m_pressed; }

signals:
    void moveSignal(QPoint position);
    void maximizeSignal();
    void normalSignal();
    void resizeSignal(QSize size);
    void checkVersion();
    void loginSucceedSignal();

public slots:
    void titleMaxBtnClickedSlot();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    bool parentMaximised() const;
    // The window manager's own move, where there is one to answer.
    bool startSystemMove(const QPoint &position);
    QWidget *hostWindow() const;

    QWidget *m_titleBackground = nullptr;
    QLabel *m_titleLabel = nullptr;
    bool m_pressed = false;
    QPoint m_pressGlobal;
    QPoint m_pressWindow;
    int m_anchor = 0;
};
