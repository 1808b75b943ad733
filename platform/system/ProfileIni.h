#pragma once

#include <string>

namespace platform {

// INI reading and writing with the semantics of the Windows private-profile
// functions that the settings files rely on: section and key names compare
// case-insensitively, the first section and key of a name win, values are
// trimmed and lose one pair of enclosing quotes, a missing file, section or key
// answers the default, and text values are cut to 1023 characters.
class ProfileIni
{
public:
    static constexpr std::size_t maxValueChars = 1023;

    static std::string getString(const std::string &file, const std::string &section, const std::string &key,
                                 const std::string &defaultValue);
    // Leading-digit integer: "12abc" is 12, "abc" is 0, a missing key the default.
    static long long getInt(const std::string &file, const std::string &section, const std::string &key,
                            long long defaultValue);
    // Sets key=value, creating the file (not its folder), the section or the key as
    // needed; a null value removes the key. Written to a temporary file and renamed,
    // so a crash never leaves half a file. Answers false when nothing could be written.
    static bool writeString(const std::string &file, const std::string &section, const std::string &key,
                            const char *value);
    // Leading-digit integer parse shared with callers that read raw text.
    static long long leadingInteger(const std::string &text);
};

} // namespace platform
