/*
 * Builds the machine identity from the host sources in a fixed order: hardware address, processor
 * id, disk id and OS version, then a device id made from those four, so the device id must come
 * last. A read that fails leaves its fields as constructed rather than stopping the whole gather.
 * The disk and device ids run their text through letterCode, which replaces each character by the
 * two-letter entry its code selects modulo 16, before an Md5 short digest.
 */
#include "MachineIdentity.h"

#include "Log.h"
#include "Md5.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// Indexed by a character's code modulo 16.
constexpr std::array<const char *, 16> letterTable = {
    {"qa", "wb", "ec", "rd", "tf", "yg", "uh", "ij", "ok", "pl", "am", "sn", "do", "fp", "gq", "hr"}};

struct AdapterKindName
{
    AdapterKind kind;
    const char *name;
};

constexpr std::array<AdapterKindName, 8> adapterKindNames = {{
    {AdapterKind::Other, "other"},
    {AdapterKind::Ethernet, "Ethernet"},
    {AdapterKind::TokenRing, "token ring"},
    {AdapterKind::Fddi, "FDDI"},
    {AdapterKind::Ppp, "PPP"},
    {AdapterKind::Loopback, "loopback"},
    {AdapterKind::Slip, "SLIP"},
    {AdapterKind::Wireless, "IEEE 802.11 wireless"},
}};

// A kind missing from the table logs as "other".
const char *kindName(AdapterKind kind)
{
    for (const AdapterKindName &entry : adapterKindNames) {
        if (entry.kind == kind)
            return entry.name;
    }
    return "other";
}

std::string lowered(std::string text)
{
    // The cast to unsigned char keeps tolower's argument in range for bytes above 127.
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

MachineIdentity MachineIdentity::gather(HostSources &sources)
{
    MachineIdentity identity;
    identity.hardwareAddress = readHardwareAddress(sources);
    identity.processorId = readProcessorId(sources);
    identity.diskId = readDiskId(sources);
    readOsVersion(sources, identity);
    identity.deviceId = makeDeviceId(identity);
    return identity;
}

// {0x00, 0x1a, 0x2b} gives "00-1a-2b", and no bytes give "".
std::string MachineIdentity::addressText(const std::vector<unsigned char> &address)
{
    std::string text;
    char byte[3];
    for (unsigned char value : address) {
        if (!text.empty())
            text += '-';
        std::snprintf(byte, sizeof byte, "%02x", value);
        text += byte;
    }
    return text;
}

std::string MachineIdentity::processorIdText(const CpuRegisters &leaf1, const CpuRegisters &leaf3)
{
    char digits[33];
    std::snprintf(digits, sizeof digits, "%08x%08x%08x%08x", leaf1.edx, leaf1.eax, leaf3.edx, leaf3.ecx);
    // Prints the four registers as 32 hex digits and keeps five of them, starting at the second. A
    // leaf 1 edx of 0x12345678 gives "23456".
    return std::string(digits + 1, 5);
}

std::string MachineIdentity::volumeSerialText(std::uint32_t serial)
{
    char text[16];
    // Printed as signed, so 0xffffffff gives "-1". 1234567 is cut to "12345", and -1234567 to
    // "-1234".
    std::snprintf(text, sizeof text, "%d", static_cast<std::int32_t>(serial));
    std::string result(text);
    if (result.size() > 4)
        result.resize(5);
    return result;
}

std::string MachineIdentity::letterCode(const std::string &text, std::size_t limit)
{
    std::string coded;
    // Each of the first limit characters becomes two letters, so the result is twice the shorter
    // of the length and the limit. '0' (code 48) takes entry 0.
    for (std::size_t i = 0; i < text.size() && i < limit; ++i)
        coded += letterTable[static_cast<unsigned char>(text[i]) % letterTable.size()];
    return coded;
}

void MachineIdentity::parseRelease(const std::string &release, int *major, int *minor, int *patch)
{
    int *parts[3] = {major, minor, patch};
    const char *cursor = release.c_str();
    // "6.1.0-18-amd64" gives 6, 1 and 0. Once the cursor stands on a non-digit, every remaining
    // part is 0, so "5.x" gives 5, 0 and 0.
    for (int *part : parts) {
        *part = 0;
        if (!std::isdigit(static_cast<unsigned char>(*cursor)))
            continue;
        char *end = nullptr;
        *part = static_cast<int>(std::strtol(cursor, &end, 10));
        cursor = *end == '.' ? end + 1 : end;
    }
}

const NetworkAdapter *MachineIdentity::chooseAdapter(const std::vector<NetworkAdapter> &adapters)
{
    // The first Ethernet or wireless adapter with a device wins, else the first of those kinds,
    // else null. The pointer points into the caller's vector.
    const NetworkAdapter *first = nullptr;
    for (const NetworkAdapter &adapter : adapters) {
        if (adapter.kind != AdapterKind::Ethernet && adapter.kind != AdapterKind::Wireless)
            continue;
        // Virtual interfaces (bridges, ifb, veth) often come first and change
        // their address at every boot.
        if (adapter.hasDevice)
            return &adapter;
        if (!first)
            first = &adapter;
    }
    return first;
}

std::string MachineIdentity::readHardwareAddress(HostSources &sources)
{
    std::vector<NetworkAdapter> adapters;
    if (!sources.adapters(&adapters))
        return std::string();
    for (const NetworkAdapter &adapter : adapters)
        LOG_TRACE("%s: %s", adapter.name.c_str(), kindName(adapter.kind));
    const NetworkAdapter *chosen = chooseAdapter(adapters);
    // The text is built while the adapters vector still lives.
    return chosen ? addressText(chosen->address) : std::string();
}

std::string MachineIdentity::readProcessorId(HostSources &sources)
{
    // Both start at zero from CpuRegisters' initialisers, so a refused leaf 3 puts zeros into the
    // text.
    CpuRegisters leaf1, leaf3;
    if (!sources.cpuid(1, &leaf1))
        return std::string();
    sources.cpuid(3, &leaf3); // most processors answer zeros here
    return processorIdText(leaf1, leaf3);
}

std::string MachineIdentity::readDiskId(HostSources &sources)
{
    std::uint32_t serial = 0;
    if (!sources.volumeSerial(&serial)) {
        LOG_ERROR("No disk");
        LOG_ERROR("strHardDiskCode.empty()");
        return std::string();
    }
    // The at most five characters of the serial text become up to ten letters before the digest.
    const std::string serialText = lowered(volumeSerialText(serial));
    return Md5::shortDigest(letterCode(serialText, 5));
}

void MachineIdentity::readOsVersion(HostSources &sources, MachineIdentity &identity)
{
    KernelVersion kernel;
    int error = 0;
    if (!sources.kernel(&kernel, &error)) {
        LOG_ERROR("last error %d", error);
        return;
    }
    identity.kernelName = kernel.name;
    parseRelease(kernel.release, &identity.majorVersion, &identity.minorVersion, &identity.patchVersion);
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", identity.majorVersion, identity.minorVersion,
                  identity.patchVersion, 0);
    identity.osVersion = text;
    LOG_TRACE("Os version: %s %s", kernel.name.c_str(), kernel.release.c_str());
}

std::string MachineIdentity::makeDeviceId(const MachineIdentity &identity)
{
    // Empty fields add nothing. A change in any field, or in their order, changes the id.
    const std::string joined =
        identity.processorId + identity.diskId + identity.hardwareAddress + identity.osVersion;
    const std::string first = lowered(Md5::shortDigest(joined));
    // Letter-codes the first 15 characters of the lowered first digest into 30 letters, then
    // digests them again.
    return Md5::shortDigest(letterCode(first, 15));
}
