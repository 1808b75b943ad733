#pragma once

#include <QList>
#include <QMetaType>
#include <QStringList>

// The prompt editor's value: which segments are typed in at print time
// ("keyinputlist"), their prompts ("promptnamelist") and the segment edited.
struct KeyPromptStruct
{
    QList<int> keyInputList;
    QStringList promptNameList;
    int currentIndex = 0;

    bool operator==(const KeyPromptStruct &other) const
    {
        return keyInputList == other.keyInputList && promptNameList == other.promptNameList &&
               currentIndex == other.currentIndex;
    }
    bool operator!=(const KeyPromptStruct &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(KeyPromptStruct)
