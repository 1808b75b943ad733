/*
 * Reads and rewrites INI files line by line, rereading the whole file on each call. findValue
 * scans for the first matching section and key. writeString edits the line list in place, then
 * writeLines replaces the file through a temporary copy. The line ending seen while reading is
 * kept, so a CRLF file is written back with CRLF.
 */
#include "ProfileIni.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

std::string trimmed(const std::string &text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

bool sameName(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds case byte by byte through tolower, so only ASCII letters fold; "Server" matches
        // "SERVER".
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The section name of a "[name]" line, or false for other lines.
bool sectionHeader(const std::string &line, std::string *name)
{
    const std::string t = trimmed(line);
    // Text after the closing bracket is ignored: "[server] x" names "server".
    if (t.size() < 2 || t.front() != '[')
        return false;
    const size_t close = t.find(']');
    if (close == std::string::npos)
        return false;
    *name = trimmed(t.substr(1, close - 1));
    return true;
}

bool keyLine(const std::string &line, std::string *key, std::string *value)
{
    const std::string t = trimmed(line);
    // Lines starting with ';' are comments and never match a key.
    if (t.empty() || t[0] == ';')
        return false;
    const size_t eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    *key = trimmed(t.substr(0, eq));
    *value = trimmed(t.substr(eq + 1));
    return true;
}

std::string unquoted(const std::string &value)
{
    // Only a matching pair is removed: "a" in double quotes gives a, while a double quote closed
    // by a single quote is kept unchanged.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Cuts UTF-8 text to at most `limit` code points.
std::string cutToChars(const std::string &text, size_t limit)
{
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Continuation bytes look like 10xxxxxx and are not counted, so no multibyte character is
        // split; with limit 1, "éa" is cut after both bytes of é.
        if ((c & 0xC0) != 0x80) {
            if (chars == limit)
                return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

bool readLines(const std::string &file, std::vector<std::string> *lines, bool *crlf)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    *crlf = false;
    while (std::getline(in, line)) {
        // std::getline stops only at '\n', so a CRLF line keeps its '\r'; it is stripped here and
        // recorded.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            *crlf = true;
        }
        lines->push_back(line);
    }
    return true;
}

bool findValue(const std::string &file, const std::string &section, const std::string &key, std::string *value)
{
    std::vector<std::string> lines;
    bool crlf = false;
    if (!readLines(file, &lines, &crlf))
        return false;
    bool inSection = false, seenSection = false;
    for (const std::string &line : lines) {
        std::string name, k, v;
        if (sectionHeader(line, &name)) {
            if (inSection)
                return false; // only the first section of a name counts
            inSection = sameName(name, section) && !seenSection;
            seenSection = seenSection || inSection;
            continue;
        }
        // The first matching key wins; later duplicates in the section are never looked at.
        if (inSection && keyLine(line, &k, &v) && sameName(k, key)) {
            *value = v;
            return true;
        }
    }
    return false;
}

bool writeLines(const std::string &file, const std::vector<std::string> &lines, bool crlf)
{
    // The process id in the temporary name stops two processes writing the same file from sharing
    // one temporary.
    const std::string temp = file + ".tmp-" + std::to_string(::getpid());
    struct stat original;
    const bool existed = ::stat(file.c_str(), &original) == 0;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        for (const std::string &line : lines)
            out << line << (crlf ? "\r\n" : "\n");
        out.flush();
        // A failed write or flush removes the temporary and leaves the original file untouched.
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (existed)
        ::chmod(temp.c_str(), original.st_mode & 07777); // keep e.g. a 0600 file private
    // rename replaces the target in one step on the same file system, so readers see either the
    // whole old file or the whole new one.
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string ProfileIni::getString(const std::string &file, const std::string &section, const std::string &key,
                                  const std::string &defaultValue)
{
    std::string value;
    if (!findValue(file, section, key, &value))
        value = trimmed(defaultValue);
    else
        value = unquoted(value);
    return cutToChars(value, maxValueChars);
}

long long ProfileIni::leadingInteger(const std::string &text)
{
    const std::string t = trimmed(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negative = t[i] == '-';
        ++i;
    }
    long long result = 0;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
        // The check comes before the multiply, so the largest value reached is about 10 x 2^53 +
        // 9, well inside long long. Any digits after that are ignored.
        if (result > (1LL << 53))
            break;
        result = result * 10 + (t[i] - '0');
    }
    return negative ? -result : result;
}

long long ProfileIni::getInt(const std::string &file, const std::string &section, const std::string &key,
                             long long defaultValue)
{
    std::string value;
    if (!findValue(file, section, key, &value))
        return defaultValue;
    // A value that is found but not numeric answers 0, not the default.
    return leadingInteger(unquoted(value));
}

bool ProfileIni::writeString(const std::string &file, const std::string &section, const std::string &key,
                             const char *value)
{
    std::vector<std::string> lines;
    bool crlf = false;
    // A missing or unreadable file leaves the list empty, so the section and key are then created
    // fresh.
    readLines(file, &lines, &crlf);
    const std::string entry = value ? key + "=" + value : std::string();

    bool inSection = false;
    // lastContent follows the section's last non-blank line, so a new key lands after it and not
    // after trailing blank lines.
    long sectionLine = -1, lastContent = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name, k, v;
        if (sectionHeader(lines[i], &name)) {
            // The next header after the matched section ends the scan, so later sections of the
            // same name are never edited.
            if (inSection)
                break;
            inSection = sectionLine < 0 && sameName(name, section);
            if (inSection)
                sectionLine = lastContent = static_cast<long>(i);
            continue;
        }
        if (!inSection)
            continue;
        if (keyLine(lines[i], &k, &v) && sameName(k, key)) {
            if (value)
                lines[i] = entry;
            else
                lines.erase(lines.begin() + static_cast<long>(i));
            return writeLines(file, lines, crlf);
        }
        if (!trimmed(lines[i]).empty())
            lastContent = static_cast<long>(i);
    }
    if (!value)
        return true; // nothing to remove
    if (sectionLine < 0) {
        // A missing section is appended at the end of the file, holding just the new key.
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    } else {
        // With the header at index 4, keys at 5 and 6 and a blank line at 7, lastContent is 6, so
        // the entry goes in at index 7, ahead of the blank line.
        lines.insert(lines.begin() + lastContent + 1, entry);
    }
    return writeLines(file, lines, crlf);
}

} // namespace platform
