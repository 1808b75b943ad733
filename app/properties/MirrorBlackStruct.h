#pragma once

#include <QMetaType>

// The mirror and reverse flags of the style editor: "hormirror" and
// "blackground".
struct MirrorBlackStruct
{
    bool mirror = false;
    bool black = false;

    bool operator==(const MirrorBlackStruct &other) const
    {
        return mirror == other.mirror && black == other.black;
    }
    bool operator!=(const MirrorBlackStruct &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(MirrorBlackStruct)
