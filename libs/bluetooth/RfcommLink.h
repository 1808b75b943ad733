#pragma once

#include "SocketLink.h"

// The printer's serial port over RFCOMM: the channel its SDP record names for
// the Serial Port service, else channel 1. The link asks for medium security
// (authenticated and encrypted) and fails when the stack refuses it.
class RfcommLink : public SocketLink
{
public:
    bool open(std::uint64_t address) override;

private:
    static int serialPortChannel(std::uint64_t address);
};
