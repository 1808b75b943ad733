#pragma once

#include <QString>
#include <QStringList>

// Reads the whole file and makes it the application's style sheet; an
// unreadable file gives an empty style sheet.
void loadStyleSheet(const QString &path);
// Removes the previous run's log from the program's folder.
void removePreviousLog();
// Keeps the program's arguments with every one after the first that is not
// an option made absolute against the current folder: call it before start-up
// makes the program's folder current.
void rememberStartArguments();
// The arguments kept by rememberStartArguments, else the application's own.
QStringList startArguments();
