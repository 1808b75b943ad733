#pragma once

#include "VCoreLibExport.h"

#include <QString>

// Serial counters on decimal text: the width is the start text's length and
// leading zeros stay. A text of ten or more characters counts only in its last
// ten; the characters in front stand unchanged.
namespace CoreMethod {

// The text in counter form: the counted part's value padded with "0" to its
// width, behind the head. Only texts longer than ten characters have a head.
VCORELIB_EXPORT QString getSerialFormat(const QString &text);

// The counter text at a 1-based position of a run that starts at start and
// takes count - 1 steps of interval, up (addOrSub 0) or down, showing each
// value repeat times. Counting up past the width makes the text wider;
// counting down past zero goes on from the top of the width, so the text
// never grows (002, 001, 000, 999). A position past the run, or a repeat
// below 1, gives the run's last value.
VCORELIB_EXPORT QString formatSerialData(int addOrSub, int interval, int repeat, int count, QString start,
                                         int position);

} // namespace CoreMethod
