#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

// The file dialog on screen, even when another modal window opened over it
// (the first start's options come after two seconds, which a loaded machine
// reaches while a dialog waits).
inline QFileDialog *visibleFileDialog()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (auto *dialog = qobject_cast<QFileDialog *>(window); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Answers the next file dialog the program opens with files of a folder, as
// a user typing their names would; no names cancels it. startFolder, when
// given, receives the folder the dialog opened in.
inline void answerFileDialog(const QString &folder, const QStringList &names, QString *startFolder = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, folder, names, startFolder] {
        QFileDialog *dialog = visibleFileDialog();
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        if (startFolder)
            *startFolder = dialog->directory().absolutePath();
        if (names.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        QStringList quoted;
        for (const QString &name : names)
            quoted << "\"" + name + "\"";
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(quoted.join(' '));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start();
}
