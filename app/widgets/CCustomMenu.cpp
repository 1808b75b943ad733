#include "CCustomMenu.h"

#include "CCustomStyle.h"

#include <QMouseEvent>

CCustomMenu::CCustomMenu(QWidget *parent) : QMenu(parent)
{
    applyMenuStyle();
}

CCustomMenu::CCustomMenu(const QString &title, QWidget *parent) : QMenu(title, parent)
{
    applyMenuStyle();
}

void CCustomMenu::applyMenuStyle()
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("CustomMenu"));
    setStyleSheet(QStringLiteral("QMenu{border:1px solid #CCCCCC;padding-right:10px;}"));
    auto *style = new CCustomStyle;
    style->setParent(this);
    setStyle(style);
    setContentsMargins(0, 0, 0, 0);
    setFixedWidth(141);
    QFont menuFont;
    menuFont.setPointSize(9);
    menuFont.setPixelSize(menuFont.pointSize() * 96 / 72);
    setFont(menuFont);
    setCursor(Qt::ArrowCursor);
    connect(this, &QMenu::aboutToShow, this, &CCustomMenu::fitToContents);
}

void CCustomMenu::fitToContents()
{
    // The menu lays its items out as wide as their texts and shortcuts need in
    // its font and style, whatever its fixed width: a narrower menu cuts them.
    const int needed = sizeHint().width();
    if (needed > width())
        setFixedWidth(needed);
}

QAction *CCustomMenu::addMenu(QMenu *menu)
{
    return QMenu::addMenu(menu);
}

CCustomMenu *CCustomMenu::addMenu(const QString &title)
{
    auto *menu = new CCustomMenu(title, this);
    addAction(menu->menuAction());
    return menu;
}

CCustomMenu *CCustomMenu::addMenu(const QIcon &icon, const QString &title)
{
    CCustomMenu *menu = addMenu(title);
    menu->setIcon(icon);
    return menu;
}

void CCustomMenu::setClampedWidth(int width)
{
    setFixedWidth(qBound(180, width, 310));
}

void CCustomMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // A right-button release neither triggers an item nor closes the menu.
    if (event->button() == Qt::RightButton)
        return;
    if (emit clickMenuItem(activeAction()))
        return;
    QMenu::mouseReleaseEvent(event);
}
