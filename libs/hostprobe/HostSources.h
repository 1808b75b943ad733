#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The kinds of network adapter the identity tells apart, numbered as the
// adapter-type codes the identity has always used.
enum class AdapterKind : int
{
    Other = 1,
    Ethernet = 6,
    TokenRing = 9,
    Fddi = 15,
    Ppp = 23,
    Loopback = 24,
    Slip = 28,
    Wireless = 71,
};

struct NetworkAdapter
{
    std::string name;
    AdapterKind kind = AdapterKind::Other;
    std::vector<unsigned char> address;
    // Backed by a device (a network card), not a virtual interface.
    bool hasDevice = false;
};

struct CpuRegisters
{
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

struct KernelVersion
{
    std::string name;    // "Linux"
    std::string release; // "6.1.0-18-amd64"
};

// Where the machine's identity comes from. The service asks once per init;
// tests hand in their own machine.
class HostSources
{
public:
    virtual ~HostSources() = default;
    // The adapters in the system's order; false when no list could be had.
    virtual bool adapters(std::vector<NetworkAdapter> *list) = 0;
    virtual bool cpuid(unsigned leaf, CpuRegisters *registers) = 0;
    // The serial number of the root file system's volume.
    virtual bool volumeSerial(std::uint32_t *serial) = 0;
    // On failure *error holds the errno.
    virtual bool kernel(KernelVersion *version, int *error) = 0;
};
