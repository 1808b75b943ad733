#pragma once

#include <QString>

class QLabel;

// Shows a text elided at the right to a width, with the whole text as the
// label's tool tip when it had to be cut.
class ElidedLabelText
{
public:
    static void apply(QLabel *label, const QString &text, int width);
};
