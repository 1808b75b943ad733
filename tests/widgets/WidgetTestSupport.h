#pragma once

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "ProcessInfo.h"
#include "SpecialFolders.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// Answer of a modal run that the safety timer had to end.
constexpr int HungModal = -99;

// Runs a call that blocks in a modal dialog (showMessage, exec) while the actions
// drive the dialog from the event loop. A dialog still open after five seconds is
// ended with HungModal, so a fault fails the test instead of hanging it.
inline int driveModal(const std::function<int()> &blockingCall, const std::function<void(QDialog *)> &actions)
{
    bool acted = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (acted || !dialog || !dialog->isVisible())
            return;
        acted = true;
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog, 1000))
            qWarning("the modal dialog did not become active");
        actions(dialog);
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(HungModal);
    });
    poll.start();
    safety.start(5000);
    return blockingCall();
}

inline QString programFilePath(const QString &name)
{
    return QString::fromStdString(platform::ProcessInfo::programDir()) + name;
}

inline void writeProgramFile(const QString &name, const QByteArray &content)
{
    QFile file(programFilePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The user option file of the service: its folder must exist for writes to land.
inline QString userOptionFile()
{
    const QString folder = QString::fromStdString(platform::SpecialFolders::programDataFolder());
    QDir().mkpath(folder);
    return folder + QStringLiteral("/option.ini");
}

// A context from a freshly loaded VCore, so services read their files again.
inline IApplicationContext *freshContext()
{
    AppContextLoader *holder = AppContextLoader::instance();
    holder->unload();
    holder->load();
    return holder->context();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray programLog()
{
    return readFile(programFilePath(QStringLiteral("hxdebug.log")));
}
