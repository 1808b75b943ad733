#pragma once

#include <QMetaType>

// Bold, italic, underline and strike-out, as the items' four font flags.
struct FontBIUSStruct
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

inline bool operator==(const FontBIUSStruct &a, const FontBIUSStruct &b)
{
    return a.bold == b.bold
        && a.italic == b.italic
        && a.underline == b.underline
        && a.strikeout == b.strikeout;
}

inline bool operator!=(const FontBIUSStruct &a, const FontBIUSStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(FontBIUSStruct)
