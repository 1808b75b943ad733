#pragma once

// Conversions of doubles that come from documents, layouts and render sizes:
// a value that is not finite or lies outside the target's range never reaches
// a cast, whose result would be undefined.
class NumberGuard
{
public:
    // The value, or 0 when it is not finite.
    static double finite(double value);
    // The value kept within [-limit, limit]; 0 when it is not finite.
    static double bounded(double value, double limit);
    // Truncated toward zero; NaN gives 0, and values beyond the int range the
    // nearest end of it.
    static int truncated(double value);
    // Rounded to the nearest integer, with the same guards.
    static int rounded(double value);
};
