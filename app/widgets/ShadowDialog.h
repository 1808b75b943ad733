#pragma once

#include <QDialog>

class QVBoxLayout;
class TitleWidget;

// The base of every dialog: frameless, with a soft shadow drawn by the dialog
// itself in a transparent margin where the window system composes translucent
// windows. The title bar is a TitleWidget in the dialog's own form.
//
// Construction pattern of every dialog: this constructor, the form (outer layout
// with a 1 px margin, "backGroundWidget", "titleWidget", content), the window
// flags Qt::Dialog | Qt::FramelessWindowHint, modality and delete-on-close as the
// dialog wants, the title, and the title bar's two connections.
class ShadowDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ShadowDialog(QWidget *parent = nullptr);

    // Puts the shadow around the dialog's native window; a null handle changes
    // nothing. Runs by itself 10 ms after construction, once.
    void setWindowId(WId handle);
    // Schedules the shadow step again (it still runs only once per dialog).
    void scheduleShadow();
    bool hasShadow() const { return m_shadowed; }

    // Room of the shadow on each side of the dialog's frame.
    static constexpr int ShadowWidth = 12;

public slots:
    // Receives the title bar's drag: the dialog's new top-left corner.
    void moveSlot(QPoint position);

protected:
    struct Frame
    {
        QVBoxLayout *outerLayout = nullptr;
        QWidget *backGroundWidget = nullptr;
        QVBoxLayout *backgroundLayout = nullptr;
        TitleWidget *titleWidget = nullptr;
    };
    // The part of the form every dialog shares: the outer layout (spacing 0,
    // margins 1), "backGroundWidget" with its layout (spacing 0, margins 0) and
    // the title bar "titleWidget" (minimum 480 x 48, fixed height) at its top.
    Frame buildFrame(const QString &outerLayoutName, const QString &backgroundLayoutName);
    // Title-bar drag to moveSlot, its close button to close().
    void connectTitleBar(TitleWidget *title);

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widget the outer layout holds: what the shadow surrounds.
    QWidget *frameWidget() const;

    bool m_shadowed = false;
    // Where the dialog was shown, until its window is first exposed.
    QPoint m_shownAt;
    bool m_awaitingExpose = false;
};
