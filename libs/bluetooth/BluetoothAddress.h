#pragma once

#include <cstdint>
#include <string>

// A device address as BlueZ writes it ("AA:BB:CC:DD:EE:FF", most significant
// byte first) and as the host passes it (a 48-bit number in two halves).
namespace BluetoothAddress {

// 0 when the text is no address.
std::uint64_t parse(const std::string &text);
std::string format(std::uint64_t address);

inline unsigned low(std::uint64_t address)
{
    return unsigned(address & 0xFFFFFFFFu);
}

inline unsigned high(std::uint64_t address)
{
    return unsigned(address >> 32);
}

inline std::uint64_t join(unsigned lowHalf, unsigned highHalf)
{
    return (std::uint64_t(highHalf & 0xFFFFu) << 32) | lowHalf;
}

} // namespace BluetoothAddress
