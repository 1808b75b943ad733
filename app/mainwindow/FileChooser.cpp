/*
 * Wraps the Qt file dialogs so that tests can supply their own answers. Two function-local statics
 * hold an optional save answer and an optional open answer. Each getter calls the stored answer
 * when one is set and the real dialog otherwise, and each one first maps the start directory
 * through dialogStartPath. Only the save path goes through withFilterSuffix.
 */
#include "FileChooser.h"

#include "PathHelpers.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Created on first use and kept for the whole program, so one answer serves every caller until it
// is replaced. Setting an empty function brings the real dialogs back.
FileChooser::SaveAnswer &saveAnswer()
{
    static FileChooser::SaveAnswer answer;
    return answer;
}

FileChooser::OpenAnswer &openAnswer()
{
    static FileChooser::OpenAnswer answer;
    return answer;
}

} // namespace

QString FileChooser::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    const QString start = dialogStartPath(dir);
    const QString chosen = saveAnswer() ? saveAnswer()(caption, start, filter)
                                        : QFileDialog::getSaveFileName(parent, caption, start, filter);
    // An injected answer gets the suffix too, so tests see the same result as a user would.
    return withFilterSuffix(chosen, filter);
}

QStringList FileChooser::getOpenFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                          const QString &filter)
{
    const QString start = dialogStartPath(dir);
    if (openAnswer())
        return openAnswer()(caption, start, filter);
    return QFileDialog::getOpenFileNames(parent, caption, start, filter);
}

QString FileChooser::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    const QString start = dialogStartPath(dir);
    // The single-file variant takes the first path of the answer, and an empty list gives an empty
    // string.
    if (openAnswer())
        return openAnswer()(caption, start, filter).value(0);
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString FileChooser::withFilterSuffix(const QString &path, const QString &filter)
{
    // For example, "/labels/box" with the filter "tsrfile(*.tsr)" becomes "/labels/box.tsr", while
    // "/labels/box.png" is returned unchanged.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    // Only the first "*.name" pattern counts, so "Images (*.png *.jpg)" adds ".png". "All (*)" has
    // no word after the dot and leaves the path as it is.
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? path + QLatin1Char('.') + match.captured(1) : path;
}

void FileChooser::setSaveAnswer(SaveAnswer answer)
{
    saveAnswer() = std::move(answer);
}

void FileChooser::setOpenAnswer(OpenAnswer answer)
{
    openAnswer() = std::move(answer);
}
