#pragma once

#include "HostSources.h"

#include <cstddef>
#include <string>
#include <vector>

// What identifies this machine, gathered once per service init. The ids are
// sent to the cloud service, so the way they are made must never change.
struct MachineIdentity
{
    std::string hardwareAddress; // "aa-bb-cc-dd-ee-ff" of the first wired or wireless adapter
    std::string processorId;     // 5 hex digits
    std::string diskId;          // 16 hex digits, or ""
    std::string deviceId;        // 16 hex digits, or ""
    std::string osVersion;       // "major.minor.patch.0"
    std::string kernelName;      // "Linux"
    int majorVersion = 0;
    int minorVersion = 0;
    int patchVersion = 0;

    // A source that fails leaves its fields empty; the rest is still gathered.
    static MachineIdentity gather(HostSources &sources);

    static std::string addressText(const std::vector<unsigned char> &address);
    static std::string processorIdText(const CpuRegisters &leaf1, const CpuRegisters &leaf3);
    // Signed decimal, cut to five characters when longer than four.
    static std::string volumeSerialText(std::uint32_t serial);
    // Each of the first `limit` characters replaced by its two-letter code.
    static std::string letterCode(const std::string &text, std::size_t limit);
    // The leading numbers of a release text such as "6.1.0-18-amd64".
    static void parseRelease(const std::string &release, int *major, int *minor, int *patch);
    // The first wired or wireless adapter backed by a device, else the first
    // wired or wireless one at all; null when there is none.
    static const NetworkAdapter *chooseAdapter(const std::vector<NetworkAdapter> &adapters);

private:
    static std::string readHardwareAddress(HostSources &sources);
    static std::string readProcessorId(HostSources &sources);
    static std::string readDiskId(HostSources &sources);
    static void readOsVersion(HostSources &sources, MachineIdentity &identity);
    static std::string makeDeviceId(const MachineIdentity &identity);
};
