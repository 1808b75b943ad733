#pragma once

#include <QMetaType>
#include <QList>
#include <QStringList>

// The keyboard-prompt lists of an item and the segment being edited.
struct KeyPromptStruct
{
    QList<int> keyInputList;
    QStringList promptNameList;
    int currentIndex = 0;
};

inline bool operator==(const KeyPromptStruct &a, const KeyPromptStruct &b)
{
    return a.keyInputList == b.keyInputList
        && a.promptNameList == b.promptNameList
        && a.currentIndex == b.currentIndex;
}

inline bool operator!=(const KeyPromptStruct &a, const KeyPromptStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(KeyPromptStruct)
