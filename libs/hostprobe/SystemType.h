#pragma once

#include <string>

// The family name of an operating system by its kernel name and version numbers.
class SystemType
{
public:
    // "Unknown" for what the table does not know; *logWorthy tells whether that
    // case deserves a trace line.
    static const char *name(const std::string &kernelName, int major, int minor, bool *logWorthy = nullptr);
};
