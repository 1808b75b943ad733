#pragma once

#include <QString>

// One open document of the main window. A document from disk fills the path
// and the name; the other texts belong to cloud documents.
struct OpenDocumentInfo
{
    QString filePath;
    QString url;
    QString cloudId;
    QString fatherId;
    QString name;
    QString folderName;
    QString ddlPath;
    QString imgPath;
    int docType = 0;
};
