#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

class QDomElement;

// Fills the prompted segments of a product template with the product's values
// before it opens, and makes a text taller when its value outgrows the item's
// width, so the value shows in full.
class ProductInfoRewriter
{
public:
    explicit ProductInfoRewriter(const QMap<QString, QString> &values) : m_values(values) {}

    // The rewritten document indented by 1; empty (logged) when xml is no XML
    // or fails the document check.
    QByteArray rewrite(const QByteArray &xml) const;

private:
    // The value written last into the item's prompted segments.
    QString fillSegments(QDomElement &item) const;
    static void growTextItem(QDomElement &item, const QString &text);

    const QMap<QString, QString> &m_values;
};
