#include "OrderedXmlElement.h"

#include <QXmlStreamWriter>
#include <map>
#include <string>
#include <string_view>

OrderedXmlElement::OrderedXmlElement(const QString &name) : m_name(name) {}

void OrderedXmlElement::setAttribute(const QString &name, const QString &value)
{
    // A repeated name updates its value in place, so no name appears twice, and each lookup is a
    // linear scan.
    for (QPair<QString, QString> &attribute : m_attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    m_attributes.append({name, value});
}

const QString &OrderedXmlElement::nameText(QLatin1String name)
{
    // The map has a transparent comparator, so find takes the string_view without building a
    // std::string key. Entries live as long as the thread, so the returned reference stays valid.
    thread_local std::map<std::string, QString, std::less<>> texts;
    const std::string_view key(name.data(), size_t(name.size()));
    auto found = texts.find(key);
    if (found == texts.end())
        found = texts.emplace(std::string(key), QString(name)).first;
    return found->second;
}

QString OrderedXmlElement::attribute(const QString &name) const
{
    for (const QPair<QString, QString> &attribute : m_attributes)
        if (attribute.first == name)
            return attribute.second;
    return QString();
}

OrderedXmlElement &OrderedXmlElement::appendChild(const QString &name)
{
    // Each child sits behind a unique_ptr, so a reference returned earlier stays valid when the
    // vector reallocates.
    m_children.push_back(std::make_unique<OrderedXmlElement>(name));
    return *m_children.back();
}

void OrderedXmlElement::write(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(m_name);
    for (const QPair<QString, QString> &attribute : m_attributes)
        writer.writeAttribute(attribute.first, attribute.second);
    for (const std::unique_ptr<OrderedXmlElement> &child : m_children)
        child->write(writer);
    writer.writeEndElement();
}

QString OrderedXmlElement::toDocumentString() const
{
    // The stream writer puts a line break before a processing instruction,
    // and nothing may come before the declaration, so it is written by hand.
    QString text = QStringLiteral("<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>");
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    write(writer);
    writer.writeEndDocument();
    return text;
}
