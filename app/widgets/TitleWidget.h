#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QToolButton;

// The title bar of a frameless dialog: the title on the left, a close button on
// the right, and dragging with the left button to move the dialog.
class TitleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TitleWidget(QWidget *parent = nullptr);

    void setTitleText(const QString &text);
    QString titleText() const;

signals:
    // The dialog's new top-left corner in global coordinates.
    void titleMoveSignal(QPoint position);
    void onCloseBtnClickedSignal();

private slots:
    void on_titleCloseBtn_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setupUi();

    QLabel *m_titleName = nullptr;
    QToolButton *m_closeButton = nullptr;
    QPoint m_pressPosition;
    bool m_dragging = false;
};
