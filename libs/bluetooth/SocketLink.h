#pragma once

#include "BluetoothLink.h"

#include <atomic>
#include <mutex>

// A link over a connected stream socket. A send writes every byte or fails;
// a close from another thread shuts the socket down first, which ends a send
// in progress, and releases the descriptor only once no send uses it, so a
// send never writes to a closed or reused descriptor.
class SocketLink : public BluetoothLink
{
public:
    ~SocketLink() override;

    int send(const char *data, int length) override;
    void close() override;
    bool isOpen() const override;

    // How long a send waits for a peer that takes nothing before it fails.
    void setStallTimeout(int milliseconds) { m_stallTimeoutMs = milliseconds; }

protected:
    // Takes the connected descriptor over, closing the one held before.
    void adopt(int descriptor);

private:
    std::mutex m_ioMutex;
    mutable std::mutex m_descriptorMutex;
    int m_descriptor = -1;
    std::atomic<bool> m_closing{false};
    int m_stallTimeoutMs = 10000;
};
