#pragma once

#include "BuriedPointInfo.h"

#include <QObject>

// The hook through which the program reports usage points. Nothing is sent,
// stored or logged: the program collects no usage data.
class BuriedPoint : public QObject
{
    Q_OBJECT

public:
    static void reportEvent(const BuriedPointInfo &info);
};
