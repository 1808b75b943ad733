#pragma once

#include <QString>

// One entry of the recent-documents list, as the main window hands it over.
struct RecentFileInfo
{
    QString add_time; // local time "yyyy-MM-dd hh:mm:ss"
    QString file;
    QString id;    // the same path as file
    QString image; // "data:image/png;base64,..." preview
    QString size;  // "width*height" with two decimals, or empty
    QString title;
};
