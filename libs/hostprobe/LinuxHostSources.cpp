/*
 * Reads the running Linux machine for its identity. Network adapters come from the sysfs class/net
 * tree, or from the getifaddrs packet entries when that tree cannot be opened. The processor
 * registers come from CPUID on x86, the 32-bit volume id from statvfs of "/" or else from the head
 * of /etc/machine-id, and the kernel name and release from uname. Both adapter listings gather
 * (ifindex, adapter) pairs and sort them stably. A failing query answers false and leaves its
 * result untouched.
 */
#include "LinuxHostSources.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

// Pairs a hardware type number from <net/if_arp.h> with the kind the identity uses.
struct HardwareKind
{
    int hardwareType;
    AdapterKind kind;
};

// Both token ring types map to one kind. Any type missing from this table counts as Other.
constexpr std::array<HardwareKind, 7> hardwareKinds = {{
    {ARPHRD_ETHER, AdapterKind::Ethernet},
    {ARPHRD_IEEE802, AdapterKind::TokenRing},
    {ARPHRD_IEEE802_TR, AdapterKind::TokenRing},
    {ARPHRD_FDDI, AdapterKind::Fddi},
    {ARPHRD_PPP, AdapterKind::Ppp},
    {ARPHRD_LOOPBACK, AdapterKind::Loopback},
    {ARPHRD_SLIP, AdapterKind::Slip},
}};

// Answers an empty string when the file cannot be opened or is empty; callers then parse "" as 0
// or as no address.
std::string firstLine(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// True for an entry of any kind, a folder or a link as well as a file.
bool exists(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The stable sort keeps the listing order among equal indices, such as adapters whose ifindex read
// as 0. The list is cleared first, so nothing it held before is kept.
void sortByIndex(std::vector<std::pair<int, NetworkAdapter>> &indexed, std::vector<NetworkAdapter> *list)
{
    std::stable_sort(indexed.begin(), indexed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    list->clear();
    for (auto &entry : indexed)
        list->push_back(std::move(entry.second));
}

} // namespace

// An empty variable counts as unset.
std::string LinuxHostSources::sysfsRoot()
{
    const char *root = std::getenv("TESSRA_SYSFS_ROOT");
    return root && *root ? std::string(root) : std::string("/sys");
}

// The wireless flag only turns Ethernet into Wireless; other kinds ignore it.
AdapterKind LinuxHostSources::kindOf(int hardwareType, bool wireless)
{
    for (const HardwareKind &entry : hardwareKinds) {
        if (entry.hardwareType == hardwareType)
            return entry.kind == AdapterKind::Ethernet && wireless ? AdapterKind::Wireless : entry.kind;
    }
    return AdapterKind::Other;
}

// "aa:bb:0c" gives the bytes 0xaa 0xbb 0x0c. Each part must be exactly two hex digits, so "aa:b",
// "aa:" and "" all give an empty result.
std::vector<unsigned char> LinuxHostSources::parseAddress(const std::string &text)
{
    std::vector<unsigned char> bytes;
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(':', start);
        const std::string part = text.substr(start, colon == std::string::npos ? colon : colon - start);
        if (part.size() != 2 || !std::isxdigit(static_cast<unsigned char>(part[0])) ||
            !std::isxdigit(static_cast<unsigned char>(part[1])))
            return {};
        bytes.push_back(static_cast<unsigned char>(std::strtoul(part.c_str(), nullptr, 16)));
        if (colon == std::string::npos)
            return bytes;
        start = colon + 1;
    }
}

bool LinuxHostSources::adapters(std::vector<NetworkAdapter> *list)
{
    // Read here only to tell whether a test tree is set; sysfsRoot reads it again for the path.
    const char *root = std::getenv("TESSRA_SYSFS_ROOT");
    if (adaptersFromSysfs(sysfsRoot(), list))
        return true;
    // A machine without sysfs still lists its interfaces; a test tree never falls back.
    return !(root && *root) && adaptersFromInterfaces(list);
}

bool LinuxHostSources::adaptersFromSysfs(const std::string &root, std::vector<NetworkAdapter> *list)
{
    const std::string netFolder = root + "/class/net/";
    DIR *dir = ::opendir(netFolder.c_str());
    // Returning false here leaves the list untouched, so the caller can still fall back.
    if (!dir)
        return false;
    std::vector<std::pair<int, NetworkAdapter>> indexed;
    while (const dirent *entry = ::readdir(dir)) {
        // Skips ".", ".." and every other name that starts with a dot.
        if (entry->d_name[0] == '.')
            continue;
        const std::string folder = netFolder + entry->d_name + "/";
        NetworkAdapter adapter;
        adapter.name = entry->d_name;
        // An adapter is wireless when it has either a wireless or a phy80211 entry.
        const bool wireless = exists(folder + "wireless") || exists(folder + "phy80211");
        // A missing or unreadable type file reads as 0.
        adapter.kind = kindOf(std::atoi(firstLine(folder + "type").c_str()), wireless);
        // An address that does not parse is stored as no bytes.
        adapter.address = parseAddress(firstLine(folder + "address"));
        // The device link marks an adapter backed by hardware; chooseAdapter prefers those.
        adapter.hasDevice = exists(folder + "device");
        indexed.emplace_back(std::atoi(firstLine(folder + "ifindex").c_str()), std::move(adapter));
    }
    ::closedir(dir);
    sortByIndex(indexed, list);
    return true;
}

bool LinuxHostSources::adaptersFromInterfaces(std::vector<NetworkAdapter> *list)
{
    ifaddrs *interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return false;
    std::vector<std::pair<int, NetworkAdapter>> indexed;
    for (const ifaddrs *entry = interfaces; entry; entry = entry->ifa_next) {
        // Only packet entries carry a link-layer address and interface index.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        // The cast holds because the family was just checked to be AF_PACKET.
        const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
        NetworkAdapter adapter;
        adapter.name = entry->ifa_name ? entry->ifa_name : "";
        // This source cannot tell wireless cards apart, so they count as Ethernet.
        adapter.kind = kindOf(link->sll_hatype, false);
        // The reported length is capped at the size of sll_addr, so the copy never reads past the
        // array.
        const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
        adapter.address.assign(link->sll_addr, link->sll_addr + length);
        indexed.emplace_back(link->sll_ifindex, std::move(adapter));
    }
    ::freeifaddrs(interfaces);
    sortByIndex(indexed, list);
    return true;
}

bool LinuxHostSources::cpuid(unsigned leaf, CpuRegisters *registers)
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid answers 0 for a leaf above the highest one the processor supports.
    if (!__get_cpuid(leaf, &eax, &ebx, &ecx, &edx))
        return false;
    *registers = CpuRegisters{eax, ebx, ecx, edx};
    return true;
#else
    (void)leaf;
    (void)registers;
    // Without CPUID the processor id stays empty.
    return false;
#endif
}

bool LinuxHostSources::volumeSerial(std::uint32_t *serial)
{
    struct statvfs st;
    // A zero id counts as none. A nonzero one is cut to its low 32 bits.
    if (::statvfs("/", &st) == 0 && st.f_fsid != 0) {
        *serial = static_cast<std::uint32_t>(st.f_fsid);
        return true;
    }
    // Some file systems report no id; the machine id is as stable.
    const std::string machineId = firstLine("/etc/machine-id");
    // Needs eight characters, since only the first eight are read as hex.
    if (machineId.size() < 8)
        return false;
    char *end = nullptr;
    const std::string head = machineId.substr(0, 8);
    const unsigned long value = std::strtoul(head.c_str(), &end, 16);
    // Any character in the first eight that is not hex leaves text behind and fails. For example
    // "0123abcd…" gives 0x0123abcd.
    if (*end != '\0')
        return false;
    *serial = static_cast<std::uint32_t>(value);
    return true;
}

bool LinuxHostSources::kernel(KernelVersion *version, int *error)
{
    utsname names;
    // errno is read at once, before another call can change it.
    if (::uname(&names) != 0) {
        *error = errno;
        return false;
    }
    version->name = names.sysname;
    version->release = names.release;
    return true;
}
