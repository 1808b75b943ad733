/*
 * Implements HostSources with answers set by the test: each query fails when its optional member
 * is empty and otherwise copies the stored value out. A test reshapes the machine by assigning or
 * resetting members before the service reads them. The defaults describe a working machine with no
 * adapters, only cpuid leaf 1, a volume serial and a Linux kernel, and adapterQueries counts how
 * often the service gathers adapters. The adapter helper builds list entries, and AdapterList is
 * registered so it can serve as a QtTest data column.
 */
#pragma once

#include "HostSources.h"

#include <QMetaType>
#include <optional>

// A machine made up by a test; counts how often it was asked.
class FakeHostSources final : public HostSources
{
public:
    // An empty list still succeeds; resetting the optional makes adapters() fail instead.
    std::optional<std::vector<NetworkAdapter>> adapterList = std::vector<NetworkAdapter>{};
    std::optional<CpuRegisters> leaf1 = CpuRegisters{0x00a20f12, 0, 0, 0x178bfbff};
    std::optional<CpuRegisters> leaf3;
    std::optional<std::uint32_t> serial = 0x5a17c0de;
    std::optional<KernelVersion> kernelVersion = KernelVersion{"Linux", "6.1.0-18-amd64"};
    // Counts every call to adapters(), whether it succeeds or not.
    int adapterQueries = 0;

    bool adapters(std::vector<NetworkAdapter> *list) override
    {
        ++adapterQueries;
        if (adapterList)
            *list = *adapterList;
        return adapterList.has_value();
    }
    bool cpuid(unsigned leaf, CpuRegisters *registers) override
    {
        // Leaf 1 answers leaf1 and every other leaf answers leaf3, which stays empty unless a test
        // sets it.
        const std::optional<CpuRegisters> &answer = leaf == 1 ? leaf1 : leaf3;
        if (answer)
            *registers = *answer;
        return answer.has_value();
    }
    bool volumeSerial(std::uint32_t *value) override
    {
        if (serial)
            *value = *serial;
        return serial.has_value();
    }
    bool kernel(KernelVersion *version, int *error) override
    {
        if (kernelVersion)
            *version = *kernelVersion;
        else
            *error = 38;
        return kernelVersion.has_value();
    }
};

// hasDevice defaults to false, so an entry counts as backed by a device only when the test says
// so.
inline NetworkAdapter adapter(const char *name, AdapterKind kind, std::vector<unsigned char> address,
                              bool hasDevice = false)
{
    NetworkAdapter entry;
    entry.name = name;
    entry.kind = kind;
    entry.address = std::move(address);
    entry.hasDevice = hasDevice;
    return entry;
}

using AdapterList = std::vector<NetworkAdapter>;
// Needed before AdapterList can be used as a QFETCH column type.
Q_DECLARE_METATYPE(AdapterList)
