#pragma once

#include <QString>

// Keeps the single-instance segment to this user: its key file lies in the
// user's private runtime folder, and a segment under that key counts only
// when this user created and owns it, with no access for anyone else.
class UserSegment
{
public:
    // The native key (key file path) for a segment name; empty when the user
    // has no private folder.
    static QString nativeKey(const QString &name);
    // Whether the segment under that native key exists and is this user's
    // own, mode 0600.
    static bool isOwnSegment(const QString &nativeKey);
};
