/*
 * Moves a widget so that its current size sits in the middle of a screen rectangle, using the
 * primary screen when no rectangle is given.
 */
#include "WndManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void WndManager::centerOnScreen(QWidget *widget)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        centerOnScreen(widget, screen->geometry());
}

void WndManager::centerOnScreen(QWidget *widget, const QRect &screen)
{
    if (!widget)
        return;
    const QRect window = widget->geometry();
    widget->move((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
}
