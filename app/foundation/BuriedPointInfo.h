#pragma once

#include <QString>

// One usage point: which feature was used.
struct BuriedPointInfo
{
    int eventType = 0; // 3 cloud documents, 6 export, 7 sign-in and personal centre
    QString pointCode; // dotted code such as "2.1.13"
    QString extra;     // optional detail, such as a search key
};
