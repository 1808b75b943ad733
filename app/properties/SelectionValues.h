#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QGraphicsItem;
class QObject;

// The starting value of each property key for a selection: read from the
// first item, in millimetres for geometry, packed into the panel's records,
// and made neutral where the selected items disagree.
class SelectionValues
{
public:
    // kindNames and kindIcons are the segment-kind choices; shareFieldNames
    // the document's shared fields.
    SelectionValues(const QList<QGraphicsItem *> &items, const QStringList &kindNames,
                    const QStringList &kindIcons, const QStringList &shareFieldNames);

    QVariant value(const QString &key) const;

private:
    QVariant rect() const;
    QVariant lineAngle() const;
    QVariant lineLength() const;
    QVariant shareField() const;
    QVariant promptName() const;
    QVariant fontStyle() const;
    QVariant mirrorBlack() const;
    QVariant textData() const;
    QVariant imageEmbed() const;
    QVariant segmentEntry(const char *list, const QVariant &neutral) const;
    QVariant sameSegmentValue(const char *name, const QVariant &neutral) const;
    QVariant commonValue(const char *name, const QVariant &neutral) const;
    bool anyFlag(const char *name) const;
    bool sameCurrentIndex(const QObject *object) const;
    double paperDpi() const;

    QList<const QObject *> m_objects;
    const QObject *m_first = nullptr;
    QStringList m_kindNames;
    QStringList m_kindIcons;
    QStringList m_shareFieldNames;
};
