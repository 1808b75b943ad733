#pragma once

#include <QString>
#include <QStringList>

class QLayout;

// -1, 0 or 1 for two versions of exactly three dotted numbers; 0 for any other form.
int compareVersion(const QString &first, const QString &second);
// Cuts (never rounds) the six-significant-digit text after `decimals` digits.
QString numberToDecimals(double value, int decimals);
// Every run of decimal digits, left to right.
QStringList extractNumbers(const QString &text);
// True when every character is "0" to "9"; true for an empty text.
bool isDigitsOnly(const QString &text);
// Compares a version such as "V3.1.2" with the running one from the context.
bool isNewerThanCurrentVersion(const QString &given);
// Takes every item out of the layout, detaching its widget.
void clearLayout(QLayout *layout);
