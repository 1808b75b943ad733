#pragma once

#include <QMenu>

// The popup menu of the designer: frameless, translucent, a fixed width, a
// 12-pixel font and its own CCustomStyle. Its owner may take over a click on an
// item through clickMenuItem before the menu handles it.
class CCustomMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CCustomMenu(QWidget *parent = nullptr);
    explicit CCustomMenu(const QString &title, QWidget *parent = nullptr);

    QAction *addMenu(QMenu *menu);
    CCustomMenu *addMenu(const QString &title);
    CCustomMenu *addMenu(const QIcon &icon, const QString &title);

    // The fixed width, kept between 180 and 310 pixels.
    void setClampedWidth(int width);
    // Widens the fixed width, never narrows it, to what the widest item needs
    // in the menu's font and style: its text, its shortcut, its margins. Runs
    // before every showing.
    void fitToContents();

signals:
    // With the active action (null off the items); a directly connected slot
    // answers true when it has handled the click itself.
    bool clickMenuItem(QAction *action);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyMenuStyle();
};
