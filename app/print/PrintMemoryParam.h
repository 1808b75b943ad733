#pragma once

#include <QMetaType>

// The remembered print parameters of one open document: its number of labels
// and its record-range mode. Owned by the print engine; the print dialog gets a
// pointer to it inside a QVariant.
struct PrintMemoryParam
{
    int renderCount = 0;
    int printMode = 0;
};

Q_DECLARE_METATYPE(PrintMemoryParam *)
