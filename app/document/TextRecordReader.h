#pragma once

#include "RichTextItemProperty.h"
#include "TextItemProperty.h"

#include <QDomElement>
#include <QFont>
#include <QString>

// Text and rich text records from a "drawobj". Besides reading the attributes,
// the text reader repairs what older desktop versions and the mobile apps
// stored differently: spacings in millimetres before version 3.2.4, widths of
// single-line texts, heights of wrapped texts and the letter spacing of
// justified mobile texts.
class TextRecordReader
{
public:
    static TextItemProperty createTextProperty(const QDomElement &element, const QString &version,
                                               const QString &source, double dpi);
    static RichTextItemProperty createRichTextProperty(const QDomElement &element, const QString &version,
                                                       const QString &source, double dpi);
    // The letter spacing that spreads the record's joined text over its width;
    // negative when the text is wider.
    static double justifyLetterSpacing(const TextItemProperty &record);

    // "fontfamily" when it names an installed family exactly, else the default
    // family.
    static QString readFontFamily(const QDomElement &element);
    static QFont fontOf(const TextItemProperty &record, bool withLetterSpacing);
    // "fontsize" as the item keeps it; missing gives the record's default.
    static double readFontSize(const QDomElement &element, double missing);
    // Sizes the record as this program's current documents are read: a saved
    // document reopens so, and a reader of another form calls this last.
    static void sizeAsSaved(TextItemProperty &record, const QString &version, double dpi);

private:
    // text: what the item shows of the record.
    static void repairSingleLineWidth(TextItemProperty &record, const QString &version, const QString &source,
                                      const QString &text);
    // The segments joined, dates and times as the item shows them now.
    static QString shownText(const TextItemProperty &record, const QString &version);
    static void repairMobileText(TextItemProperty &record);
    static void repairEarlyTextHeight(TextItemProperty &record, bool mobile);
    static double wrappedHeight(const TextItemProperty &record, int flags);
    static void keepSizesInBound(TextItemProperty &record, double dpi);
};
