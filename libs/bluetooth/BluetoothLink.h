#pragma once

#include <cstdint>

// One data connection to a printer. The transport opens at most one at a time;
// tests stand a socket pair in for the radio.
class BluetoothLink
{
public:
    virtual ~BluetoothLink() = default;
    virtual bool open(std::uint64_t address) = 0;
    // Every byte or -1; a close from another thread ends a send in progress.
    virtual int send(const char *data, int length) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};
