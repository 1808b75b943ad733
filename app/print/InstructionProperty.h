#pragma once

#include "PrinterPropertyInfo.h"

#include <QObject>
#include <QString>

class QDomDocument;
class QDomElement;

// Reads and writes the command printers' settings file "PrinterProperty.xml":
// root "PrintProperty", its "PropertyList", one "PropertyItem" per device whose
// attributes are the record's fields, keyed by "devicePath". Made around each
// use; holds nothing between calls.
class InstructionProperty : public QObject
{
    Q_OBJECT

public:
    explicit InstructionProperty(QObject *parent = nullptr);

    // 0 when the device's record was found and copied; -1 otherwise, the record
    // keeping what it held.
    int readProperty(const QString &devicePath, PrinterPropertyInfo *info) const;
    // Stores the record under its devicePath: 0 when the file was written.
    int writeProperty(const PrinterPropertyInfo *info) const;

    // The settings file in the program's data folder.
    static QString filePath();

private:
    static bool loadDocument(const QString &path, QDomDocument *document);
    static QDomDocument newDocument();
    static QDomElement propertyList(QDomDocument *document);
    static QDomElement findItem(const QDomElement &list, const QString &devicePath);
    static void setAttributes(QDomElement *item, const PrinterPropertyInfo &info);
    static void readAttributes(const QDomElement &item, PrinterPropertyInfo *info);
    static void keepDamagedFile(const QString &path);
    static bool saveDocument(const QString &path, const QDomDocument &document);
};
