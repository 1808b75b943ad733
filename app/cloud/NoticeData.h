/*
 * Holds one banner notice's kind, text and link, storable in a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QString>

// One banner notice.
struct NoticeData
{
    enum Type
    {
        None = 0,
        Normal = 2,
        System = 3,
    };
    int type = None;
    QString text;
    QString url;
};

Q_DECLARE_METATYPE(NoticeData)
