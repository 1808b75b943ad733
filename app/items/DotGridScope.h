#pragma once

// While alive, the items painted on this thread go onto a printer's dot grid of
// a whole number of dots a millimetre (a command printer's bitmap), so that
// painters that care, such as barcode bars, can put every edge on a dot. The
// design view and previews paint outside any scope. Scopes nest; each thread
// has its own, since job scenes render off the GUI thread.
class DotGridScope
{
public:
    explicit DotGridScope(int dotsPerMM);
    ~DotGridScope();

    DotGridScope(const DotGridScope &) = delete;
    DotGridScope &operator=(const DotGridScope &) = delete;

    // Dots a millimetre of the innermost scope on this thread; 0 outside one.
    static int dotsPerMM();

private:
    int m_previous;
};
