#pragma once

#include <QString>

// One command printer's print settings, kept per device in
// "PrinterProperty.xml". printerDpi is in dots per millimetre (8 for 203 dpi,
// 12 for 300 dpi).
struct PrinterPropertyInfo
{
    QString devicePath; // the USB device path, or a Bluetooth address in decimal
    int density = 8;
    int speed = 5;
    int mediumType = 1;
    int paperType = 0;
    int paperGap = 2;
    int direction = 0;
    int feedOffset = 0;
    int printMode = 0;
    int cutter = 0;
    int cutterInterval = 1;
    int printerPort = 0;
    int dpi = 0;
    int instruct = 0;
    int printerDpi = 8;
    int graphicOption = 0;

    bool operator==(const PrinterPropertyInfo &other) const;
    bool operator!=(const PrinterPropertyInfo &other) const { return !(*this == other); }
};
