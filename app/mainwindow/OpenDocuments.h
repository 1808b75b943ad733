#pragma once

#include "OpenDocumentInfo.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The documents open in the designer, keyed by file path or cloud id; the
// records belong to the map and go with their entries.
class OpenDocuments
{
public:
    OpenDocuments() = default;
    ~OpenDocuments();
    OpenDocuments(const OpenDocuments &) = delete;
    OpenDocuments &operator=(const OpenDocuments &) = delete;

    bool isDocumentOpen(const QString &idOrName) const;
    bool addOpenDocument(const QString &idOrName, OpenDocumentInfo *info);
    OpenDocumentInfo *getOpenDocumentInfo(const QString &idOrName) const;
    bool removeDocumentInfo(const QString &idOrName);
    QStringList keys() const { return m_documents.keys(); }
    void clear();

private:
    QMap<QString, OpenDocumentInfo *> m_documents;
};
