#pragma once

#include "ItemCommonProperty.h"

#include <QByteArray>
#include <QImage>
#include <QString>

struct ImageItemProperty : ItemCommonProperty
{
    ImageItemProperty() : ItemCommonProperty(6) {}

    int rotate = 0;
    QString image; // path of the picture file
    bool embeddocument = false;
    bool fill = false;
    int sharpness = 55;
    QByteArray base64; // the picture as PNG, Base64
    QString imgurl;
    QString imgpath;
    bool pageImageFlag = false; // image and PDF printing hand their page in
    QImage pageImage;
    // Whether "image" was chosen by the user in this session, so the file may be
    // read. A record from a document or the clipboard keeps it false: its
    // picture is the embedded Base64 copy, never a file the document names.
    bool readImageFile = false;
};
