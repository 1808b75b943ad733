#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The main window's file dialogs. A save path comes back with the filter's
// suffix when the user typed a bare name, as the desktop dialogs here add none.
// Tests put their own answers in place of the dialogs.
class FileChooser
{
public:
    using SaveAnswer = std::function<QString(const QString &caption, const QString &dir, const QString &filter)>;
    using OpenAnswer =
        std::function<QStringList(const QString &caption, const QString &dir, const QString &filter)>;

    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    static QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter);
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);

    // The path with the first suffix of the filter ("tsrfile(*.tsr)") added
    // when its file name has none; an empty path stays empty.
    static QString withFilterSuffix(const QString &path, const QString &filter);

    static void setSaveAnswer(SaveAnswer answer);
    static void setOpenAnswer(OpenAnswer answer);
};
