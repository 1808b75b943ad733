#pragma once

#include <QString>

// One banner notice: 2 a normal notice, 3 a system notice, 0 none.
struct NoticeData
{
    int type = 0;
    QString text;
    QString url;
};
