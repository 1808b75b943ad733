#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One recognised element of a picture, its box already scaled.
struct RecognizeImageData
{
    QString codeType; // upper case; empty for plain text
    QString words;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

Q_DECLARE_METATYPE(RecognizeImageData)
Q_DECLARE_METATYPE(QList<RecognizeImageData>)
