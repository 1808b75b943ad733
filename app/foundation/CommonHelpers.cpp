/*
 * Helpers for text, numbers and layouts. Version comparisons zero-pad each dotted field to three
 * digits and compare the joined texts, so text order follows numeric order. The other helpers cut
 * number texts, pick out digit runs and empty layouts.
 */
#include "CommonHelpers.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"

#include <QLayout>
#include <QRegExp>
#include <QWidget>

namespace {

// Non-numeric fields count as 0 and missing ones are added as 0, so "3.10" with three fields gives
// "003.010.000".
QString paddedVersion(const QStringList &parts, int fields)
{
    QStringList padded;
    for (int i = 0; i < fields; ++i)
        padded << QString::asprintf("%03d", i < parts.size() ? parts.at(i).toInt() : 0);
    return padded.join('.');
}

QString withoutLeadingLetter(QString version)
{
    if (!version.isEmpty() && !version.at(0).isDigit())
        version.remove(0, 1);
    return version;
}

int compareTexts(const QString &first, const QString &second)
{
    const int order = QString::compare(first, second);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

// "1.2.10" against "1.2.9" compares "001.002.010" with "001.002.009" and answers 1.
int compareVersion(const QString &first, const QString &second)
{
    const QStringList a = first.split('.');
    const QStringList b = second.split('.');
    if (a.size() != 3 || b.size() != 3)
        return 0;
    return compareTexts(paddedVersion(a, 3), paddedVersion(b, 3));
}

QString numberToDecimals(double value, int decimals)
{
    const QString text = QString::number(value, 'g', 6);
    const int dot = text.indexOf('.');
    if (dot < 0)
        return text;
    // Cuts the text: 3.14159 with 2 decimals is first "3.14159" and then "3.14". A whole number
    // such as 5 has no dot and comes back as "5".
    return text.left(dot + 1 + qMax(0, decimals));
}

QStringList extractNumbers(const QString &text)
{
    QStringList numbers;
    QRegExp digits("(\\d+)");
    int position = 0;
    while ((position = digits.indexIn(text, position)) != -1) {
        numbers << digits.cap(1);
        position += digits.matchedLength();
    }
    return numbers;
}

bool isDigitsOnly(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    return true;
}

bool isNewerThanCurrentVersion(const QString &given)
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context)
        return false;
    const QString current = withoutLeadingLetter(QString::fromUtf8(context->getString("version")));
    const QString offered = withoutLeadingLetter(given);
    if (current.isEmpty() || offered.isEmpty())
        return false;
    return paddedVersion(current.split('.'), 4) < paddedVersion(offered.split('.'), 4);
}

void clearLayout(QLayout *layout)
{
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        // The widget is detached, not deleted, so whoever owns it keeps or frees it.
        if (QWidget *widget = item->widget())
            widget->setParent(nullptr);
        delete item;
    }
}
