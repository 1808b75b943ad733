#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// The value of the content-segment editor: value holds a TextDataStruct.
struct ContentStruct
{
    QString title;
    QVariant value;
    QString pattern = QStringLiteral("[\\s\\S]*");
};

inline bool operator==(const ContentStruct &a, const ContentStruct &b)
{
    return a.title == b.title
        && a.value == b.value
        && a.pattern == b.pattern;
}

inline bool operator!=(const ContentStruct &a, const ContentStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(ContentStruct)
