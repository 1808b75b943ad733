/*
 * Declares the prompt-name editor's record with member-wise equality, so two QVariants holding it
 * compare title, nested value and pattern. The default pattern accepts any text.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// The value of the prompt-name editor: value holds a KeyPromptStruct.
struct PromptNameStruct
{
    QString title;
    QVariant value;
    QString pattern = QStringLiteral("[\\s\\S]*");
};

inline bool operator==(const PromptNameStruct &a, const PromptNameStruct &b)
{
    return a.title == b.title
        && a.value == b.value
        && a.pattern == b.pattern;
}

inline bool operator!=(const PromptNameStruct &a, const PromptNameStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(PromptNameStruct)
