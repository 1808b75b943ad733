#pragma once

class QLabel;

// Sizes a one-line label to its text in its own font, so that no language
// or font cuts it: a fixed number of pixels fits one language's text only.
class LabelFit
{
public:
    // The label never gets narrower than its whole text.
    static void fitWidth(QLabel *label);
    // The label is at least one line of its font high.
    static void fitHeight(QLabel *label);
};
