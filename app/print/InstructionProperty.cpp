/*
 * Keeps per-device printer settings in one XML file. readProperty loads the file and copies the
 * matching item's attributes into the record. writeProperty holds a process-wide mutex while it
 * loads or recreates the document, finds or appends the device's item, overwrites its attributes
 * and rewrites the whole file through QSaveFile. The field table drives both reading and writing.
 */
#include "InstructionProperty.h"

#include "Log.h"
#include "PathHelpers.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

const char kFileName[] = "PrinterProperty.xml";
const char kDeclaration[] = "version='1.0' encoding='UTF-8' standalone='yes' ";

// member is a pointer-to-member, so one row serves reading (info->*member = value) and writing
// alike.
struct IntField
{
    const char *name;
    int PrinterPropertyInfo::*member;
    bool onlyWhenPresent; // a missing attribute leaves the record's value
};

// The attributes after "devicePath", in the order the file is written.
const IntField kIntFields[] = {
    {"density", &PrinterPropertyInfo::density, false},
    {"speed", &PrinterPropertyInfo::speed, false},
    {"mediumType", &PrinterPropertyInfo::mediumType, false},
    {"paperType", &PrinterPropertyInfo::paperType, false},
    {"paperGap", &PrinterPropertyInfo::paperGap, false},
    {"direction", &PrinterPropertyInfo::direction, false},
    {"feedOffset", &PrinterPropertyInfo::feedOffset, false},
    {"printMode", &PrinterPropertyInfo::printMode, false},
    {"cutter", &PrinterPropertyInfo::cutter, false},
    {"cutterInterval", &PrinterPropertyInfo::cutterInterval, false},
    {"printerPort", &PrinterPropertyInfo::printerPort, false},
    {"dpi", &PrinterPropertyInfo::dpi, false},
    {"graphicOption", &PrinterPropertyInfo::graphicOption, false},
    {"instruct", &PrinterPropertyInfo::instruct, true},
    {"printerDpi", &PrinterPropertyInfo::printerDpi, true},
};

// Updates are read-modify-write of one file: one at a time in the process.
QMutex g_updateMutex;

// Known attributes first in the file's order, then any others by name, so
// equal content always gives equal bytes (QDomElement keeps no order).
QStringList attributeOrder(const QDomNamedNodeMap &attributes)
{
    // Example: attributes speed, zeta, devicePath, alpha are written as devicePath, speed, alpha,
    // zeta.
    QStringList known{"devicePath"};
    for (const IntField &field : kIntFields)
        known << field.name;
    QStringList ordered;
    QStringList others;
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        (known.contains(name) ? ordered : others) << name;
    }
    std::sort(ordered.begin(), ordered.end(),
              [&](const QString &a, const QString &b) { return known.indexOf(a) < known.indexOf(b); });
    others.sort();
    return ordered + others;
}

void writeNode(QXmlStreamWriter *writer, const QDomNode &node)
{
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        writer->writeStartElement(element.tagName());
        for (const QString &name : attributeOrder(element.attributes()))
            writer->writeAttribute(name, element.attribute(name));
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            writeNode(writer, child);
        writer->writeEndElement();
    } else if (node.isCDATASection()) {
        writer->writeCDATA(node.nodeValue());
    } else if (node.isText()) {
        // Whitespace-only text is dropped, so the writer's own indentation is the only layout in
        // the file.
        if (!node.nodeValue().trimmed().isEmpty())
            writer->writeCharacters(node.nodeValue());
    } else if (node.isComment()) {
        writer->writeComment(node.nodeValue());
    }
}

} // namespace

InstructionProperty::InstructionProperty(QObject *parent) : QObject(parent) {}

QString InstructionProperty::filePath()
{
    QString folder = appDataPath();
    // The data folder may or may not end in a separator; both kinds are accepted so none is
    // doubled.
    if (!folder.endsWith('/') && !folder.endsWith('\\'))
        folder += '/';
    return folder + kFileName;
}

bool InstructionProperty::loadDocument(const QString &path, QDomDocument *document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A missing, unreadable or malformed file all answer false.
    return document->setContent(&file);
}

QDomDocument InstructionProperty::newDocument()
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction("xml", kDeclaration));
    QDomElement root = document.createElement("PrintProperty");
    document.appendChild(root);
    root.appendChild(document.createElement("PropertyList"));
    return document;
}

QDomElement InstructionProperty::propertyList(QDomDocument *document)
{
    QDomElement root = document->documentElement();
    // A parsed root without a PropertyList gets one appended, so a write still has somewhere to
    // put its item.
    QDomElement list = root.firstChildElement("PropertyList");
    if (list.isNull()) {
        list = document->createElement("PropertyList");
        root.appendChild(list);
    }
    return list;
}

QDomElement InstructionProperty::findItem(const QDomElement &list, const QString &devicePath)
{
    // Matching is exact on devicePath; when several items share one, the first found serves both
    // reading and writing.
    for (QDomElement item = list.firstChildElement("PropertyItem"); !item.isNull();
         item = item.nextSiblingElement()) {
        if (item.attribute("devicePath") == devicePath)
            return item;
    }
    return QDomElement();
}

void InstructionProperty::readAttributes(const QDomElement &item, PrinterPropertyInfo *info)
{
    info->devicePath = item.attribute("devicePath");
    for (const IntField &field : kIntFields) {
        const QString text = item.attribute(field.name);
        // Only instruct and printerDpi keep the record's value when absent. For the other fields,
        // a missing or non-numeric attribute reads as 0 through toInt.
        if (field.onlyWhenPresent && text.isEmpty())
            continue;
        info->*field.member = text.toInt();
    }
}

void InstructionProperty::setAttributes(QDomElement *item, const PrinterPropertyInfo &info)
{
    item->setAttribute("devicePath", info.devicePath);
    for (const IntField &field : kIntFields)
        item->setAttribute(field.name, QString::number(info.*field.member));
}

int InstructionProperty::readProperty(const QString &devicePath, PrinterPropertyInfo *info) const
{
    // Every failure answers -1: a null record, a file that does not load, or no item for the
    // device. The record changes only on success.
    if (!info)
        return -1;
    QDomDocument document;
    if (!loadDocument(filePath(), &document))
        return -1;
    const QDomElement list = document.documentElement().firstChildElement("PropertyList");
    const QDomElement item = findItem(list, devicePath);
    if (item.isNull())
        return -1;
    readAttributes(item, info);
    return 0;
}

void InstructionProperty::keepDamagedFile(const QString &path)
{
    // The timestamp down to milliseconds keeps successive damaged copies from taking the same
    // name.
    const QString aside = path + "." + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz");
    if (QFile::rename(path, aside))
        LOG_ERROR("damaged settings file kept as %s", qUtf8Printable(aside));
    else
        LOG_ERROR("damaged settings file %s could not be kept aside", qUtf8Printable(path));
}

bool InstructionProperty::saveDocument(const QString &path, const QDomDocument &document)
{
    QByteArray body;
    QXmlStreamWriter writer(&body);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    // Writing from the root element skips the document's own declaration node, so the declaration
    // written by hand below is the only one.
    writeNode(&writer, document.documentElement());
    writer.writeEndDocument();
    // The declaration leads the file, on a line of its own.
    const QByteArray bytes = QByteArray("<?xml ") + kDeclaration + "?>\n" + body.trimmed() + "\n";
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a short write or a failed commit leaves the
    // existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

int InstructionProperty::writeProperty(const PrinterPropertyInfo *info) const
{
    if (!info)
        return -1;
    // The lock spans load through save, so two writes in the process cannot interleave and drop
    // each other's item.
    QMutexLocker lock(&g_updateMutex);
    const QString path = filePath();
    QDomDocument document;
    if (!loadDocument(path, &document)) {
        // An absent or empty file is simply replaced. A non-empty file that would not load is
        // first renamed aside, so it is not lost when the new document is saved.
        if (QFile::exists(path) && QFileInfo(path).size() > 0)
            keepDamagedFile(path);
        document = newDocument();
    }
    QDomElement list = propertyList(&document);
    QDomElement item = findItem(list, info->devicePath);
    if (item.isNull()) {
        item = document.createElement("PropertyItem");
        list.appendChild(item);
    }
    // Every field is written, including instruct and printerDpi, so after a write the item holds
    // all attributes.
    setAttributes(&item, *info);
    if (!saveDocument(path, document)) {
        LOG_ERROR("cannot write %s", qUtf8Printable(path));
        return -1;
    }
    return 0;
}
