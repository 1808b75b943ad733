#pragma once

#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The title bar at the top of every frameless dialog: the title on the left, a
// close button on the right, and dragging with the left button to move the
// dialog. Its look comes from the application style sheet.
class TitleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TitleWidget(QWidget *parent = nullptr);
    ~TitleWidget() override;

    void setTitleText(const QString &text);
    QString titleText() const;
    void setBackgroundImage(const QString &path);
    // Declarations such as "background: #FFFFFF; " for the bar's background.
    void setBackgroundStyle(const QString &declarations);
    void setCloseButtonStyle(const QString &styleSheet);
    void setTitleContentsMargins(int left, int top, int right, int bottom);
    void setTitleNameStyle(const QString &styleSheet);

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
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QWidget *m_background = nullptr;
    QHBoxLayout *m_contentLayout = nullptr;
    QLabel *m_titleName = nullptr;
    QToolButton *m_closeButton = nullptr;
    QPoint m_pressPosition;
    bool m_dragging = false;
};
