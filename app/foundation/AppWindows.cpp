/*
 * Keeps the host and main windows in function-local static QPointers, so each getter returns null
 * once its widget is destroyed, without any explicit clearing.
 */
#include "AppWindows.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> &hostPointer()
{
    static QPointer<QWidget> pointer;
    return pointer;
}

QPointer<QWidget> &mainPointer()
{
    static QPointer<QWidget> pointer;
    return pointer;
}

} // namespace

QWidget *AppWindows::hostWindow()
{
    return hostPointer().data();
}

void AppWindows::setHostWindow(QWidget *window)
{
    hostPointer() = window;
}

QWidget *AppWindows::mainWindow()
{
    return mainPointer().data();
}

void AppWindows::setMainWindow(QWidget *window)
{
    mainPointer() = window;
}
