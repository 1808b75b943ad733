#pragma once

#include <QString>
#include <QVariantList>

// The bounds on what a page hands the program: an argument or a query larger
// than the limit is refused before anyone parses it, and a page's text goes
// into a log line only as its first characters.
class QCefPageArguments
{
public:
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;
    static constexpr int kLoggedCharacters = 200;

    // Whether each argument, its texts counted as UTF-8, is within the limit.
    static bool fit(const QVariantList &arguments);
    static bool fits(const QString &text);
    // At most the first characters of a page's text, for a log line.
    static QString excerpt(const QString &text);

private:
    // The UTF-8 size of the value's texts, counted no further than the limit.
    static qint64 size(const QVariant &value, qint64 counted);
};
