#pragma once

#include <QLatin1String>
#include <QPair>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

class QXmlStreamWriter;

// An element that keeps its attributes in the order they were first set, so a
// document built twice from the same label gives the same bytes (the DOM keeps
// attributes in a hash whose order changes from run to run).
class OrderedXmlElement
{
public:
    explicit OrderedXmlElement(const QString &name);

    QString name() const { return m_name; }
    // A name set again keeps its first place and takes the new value.
    void setAttribute(const QString &name, const QString &value);
    void setAttribute(const QString &name, int value) { setAttribute(name, QString::number(value)); }
    // The same for a name in Latin-1; each distinct name is made a string once
    // per thread, not once per element.
    void setAttribute(QLatin1String name, const QString &value) { setAttribute(nameText(name), value); }
    QString attribute(const QString &name) const;
    const QVector<QPair<QString, QString>> &attributes() const { return m_attributes; }

    // The new child lives as long as this element.
    OrderedXmlElement &appendChild(const QString &name);
    int childCount() const { return static_cast<int>(m_children.size()); }
    const OrderedXmlElement &child(int index) const { return *m_children.at(index); }

    void write(QXmlStreamWriter &writer) const;
    // The whole document: the declaration line, then this element as its root,
    // indented by one space a level.
    QString toDocumentString() const;

private:
    static const QString &nameText(QLatin1String name);

    QString m_name;
    QVector<QPair<QString, QString>> m_attributes;
    std::vector<std::unique_ptr<OrderedXmlElement>> m_children;
};
