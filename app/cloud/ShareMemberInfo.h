#pragma once

#include <QString>

// One member of a share project, from a server reply to a row.
struct ShareMemberInfo
{
    static constexpr int Owner = 1;
    static constexpr int Viewable = 1;
    static constexpr int Editable = 2;

    QString nickName;
    QString headImg;
    int owner = 0;
    int id = 0;
    int authority = 0;
};
