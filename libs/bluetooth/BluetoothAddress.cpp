/*
 * Converts device addresses between colon-separated hex text and a 48-bit number, most significant
 * byte first.
 */
#include "BluetoothAddress.h"

#include <cstdio>

namespace BluetoothAddress {

std::uint64_t parse(const std::string &text)
{
    unsigned bytes[6];
    char tail;
    // Example: "01:23:45:67:89:AB" gives 0x0123456789AB, while a text of another length or with
    // fewer than six hex fields gives 0.
    if (text.size() != 17
        || std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &bytes[0], &bytes[1], &bytes[2], &bytes[3],
                       &bytes[4], &bytes[5], &tail)
               != 6)
        return 0;
    std::uint64_t address = 0;
    for (unsigned byte : bytes)
        address = (address << 8) | byte;
    return address;
}

std::string format(std::uint64_t address)
{
    // The buffer holds 17 characters plus the terminator, and the hex digits come out upper-case.
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", unsigned(address >> 40) & 0xFF,
                  unsigned(address >> 32) & 0xFF, unsigned(address >> 24) & 0xFF, unsigned(address >> 16) & 0xFF,
                  unsigned(address >> 8) & 0xFF, unsigned(address) & 0xFF);
    return text;
}

} // namespace BluetoothAddress
