#pragma once

#include <QMetaType>

// An item's mirror ("hormirror") and black-background ("blackground") flags.
struct MirrorBlackStruct
{
    bool mirror = false;
    bool black = false;
};

inline bool operator==(const MirrorBlackStruct &a, const MirrorBlackStruct &b)
{
    return a.mirror == b.mirror
        && a.black == b.black;
}

inline bool operator!=(const MirrorBlackStruct &a, const MirrorBlackStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(MirrorBlackStruct)
