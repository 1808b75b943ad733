#pragma once

#include <QMetaType>

// The four font style flags of the style editor, as the items keep them in
// "fontbold", "fontitalic", "fontunderline" and "fontstrikeout".
struct FontBIUSStruct
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const FontBIUSStruct &other) const
    {
        return bold == other.bold && italic == other.italic && underline == other.underline &&
               strikeout == other.strikeout;
    }
    bool operator!=(const FontBIUSStruct &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(FontBIUSStruct)
