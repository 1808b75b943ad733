#pragma once

#include <QList>
#include <QString>

class OrderedXmlElement;
class PaperItem;
class QGraphicsItem;
struct ShareFieldProperty;

// Turns a label (its paper and items) into the document text that files, the
// clipboard, export, printing and the cloud share. Items write no XML: each
// names its persisted properties and every name becomes an attribute here,
// in list order, so equal labels give equal bytes.
class DocumentWriter
{
public:
    static constexpr const char *kVersion = "3.2.5";

    // Empty when paper is null.
    static QString toXmlString(PaperItem *paper, const QList<QGraphicsItem *> &items);
    // One "drawobj" per label item, members of groups nested in "objects";
    // lengths go out in millimetres at the given resolution.
    static void writeDrawObjects(const QList<QGraphicsItem *> &items, OrderedXmlElement &parent, double dpi);
    static void saveShareFieldProperty(const ShareFieldProperty &fields, OrderedXmlElement &sharedfields);
};
