#pragma once

#include <QStringList>

struct PaperProperty;

// The paper settings a label can have, in millimetres: what the new-label
// dialog offers and the print layout can hold.
class PaperLimits
{
public:
    static constexpr double kMinSizeMM = 1.0;
    static constexpr double kMaxSizeMM = 500.0;
    static constexpr int kMinColumns = 1;
    static constexpr int kMaxColumns = 10;
    static constexpr double kMaxGapMM = 10.0;
    static constexpr double kMaxOffsetMM = 10.0;

    // Brings every field into its range as the dialog's boxes would; answers
    // the names of the fields that changed.
    static QStringList clamp(PaperProperty &record);
};
