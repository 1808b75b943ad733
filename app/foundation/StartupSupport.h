#pragma once

#include <QString>
#include <string>

// Reads the whole file and makes it the application's style sheet; an
// unreadable file gives an empty style sheet.
void loadStyleSheet(const QString &path);
// The user's home folder, empty when unset or longer than 1023 bytes.
std::string userProfilePath();
// Removes the previous run's log from the program's folder.
void removePreviousLog();
