#pragma once

#include <QStringList>

// The format lists of date and time segments. A segment stores an index into
// one of them; documents older than "3.2.1" index the old lists, so the two
// generations keep their order. Only the part before "(" is the Qt format.
namespace DateTimeFormats {

QStringList currentDateFormats();
QStringList oldDateFormats();
QStringList currentTimeFormats();
QStringList oldTimeFormats();

} // namespace DateTimeFormats
