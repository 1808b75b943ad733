#pragma once

#include "HostSources.h"

#include <string>

// The running Linux machine: adapters from sysfs (in ifindex order; the sysfs
// root is $TESSRA_SYSFS_ROOT when set, so tests run on plain files), else from
// getifaddrs; the processor's CPUID; the root file system's id (else
// /etc/machine-id); uname.
class LinuxHostSources final : public HostSources
{
public:
    bool adapters(std::vector<NetworkAdapter> *list) override;
    bool cpuid(unsigned leaf, CpuRegisters *registers) override;
    bool volumeSerial(std::uint32_t *serial) override;
    bool kernel(KernelVersion *version, int *error) override;

    static std::string sysfsRoot();
    // The adapter kind for a hardware type number of <net/if_arp.h>.
    static AdapterKind kindOf(int hardwareType, bool wireless);
    // "aa:bb:cc" as bytes; empty for anything else.
    static std::vector<unsigned char> parseAddress(const std::string &text);
    // The two ways of listing adapters, in ifindex order.
    static bool adaptersFromSysfs(const std::string &root, std::vector<NetworkAdapter> *list);
    static bool adaptersFromInterfaces(std::vector<NetworkAdapter> *list);
};
