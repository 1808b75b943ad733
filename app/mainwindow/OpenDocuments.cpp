/*
 * Keeps a map from key to owned document records. Each lookup goes through isDocumentOpen, which
 * matches either a key or a record's file path.
 */
#include "OpenDocuments.h"

#include "Log.h"

OpenDocuments::~OpenDocuments()
{
    clear();
}

void OpenDocuments::clear()
{
    // The records are deleted before the map is emptied. The destructor relies on this to free
    // everything still open.
    qDeleteAll(m_documents);
    m_documents.clear();
}

bool OpenDocuments::isDocumentOpen(const QString &idOrName) const
{
    for (auto entry = m_documents.cbegin(); entry != m_documents.cend(); ++entry)
        if (entry.key() == idOrName || (entry.value() && entry.value()->filePath == idOrName))
            return true;
    return false;
}

bool OpenDocuments::addOpenDocument(const QString &idOrName, OpenDocumentInfo *info)
{
    // On a duplicate, nothing is stored and the caller keeps ownership of info.
    if (isDocumentOpen(idOrName))
        return false;
    m_documents.insert(idOrName, info);
    return true;
}

OpenDocumentInfo *OpenDocuments::getOpenDocumentInfo(const QString &idOrName) const
{
    if (!isDocumentOpen(idOrName)) {
        LOG_TRACE("idOrName = %s", qUtf8Printable(idOrName));
        return nullptr;
    }
    return m_documents.value(idOrName);
}

bool OpenDocuments::removeDocumentInfo(const QString &idOrName)
{
    if (!isDocumentOpen(idOrName)) {
        LOG_TRACE("idOrName = %s", qUtf8Printable(idOrName));
        return false;
    }
    delete m_documents.value(idOrName);
    m_documents.remove(idOrName);
    return true;
}
