/*
 * Hands out the machine's identity as C strings. init gathers a MachineIdentity once from the host
 * sources and keeps it until uninit drops it; each getter then reads from it. While no identity is
 * held the field getters answer empty text and getSystemType answers "Unknown". The field getters
 * point into the held identity, so their pointers stay valid only until uninit or destruction.
 */
#include "HostProbeService.h"

#include "LinuxHostSources.h"
#include "Log.h"
#include "Md5.h"
#include "SystemType.h"

#include <cstring>

namespace {

// Trivially destructible on purpose: it must not keep the library loaded.
thread_local char lastMacDigest[17] = {};

} // namespace

// A null source means the running Linux machine.
HostProbeService::HostProbeService(std::unique_ptr<HostSources> sources)
    : m_sources(sources ? std::move(sources) : std::make_unique<LinuxHostSources>())
{
}

HostProbeService::~HostProbeService() = default;

bool HostProbeService::init(IApplicationContext *context)
{
    ServiceBase::init(context);
    // A second init keeps the identity already gathered. Only after uninit does the next init
    // gather again.
    if (m_identity)
        return true;
    m_identity = std::make_unique<MachineIdentity>(MachineIdentity::gather(*m_sources));
    return true;
}

void HostProbeService::uninit()
{
    m_identity.reset();
    ServiceBase::uninit();
}

// The member pointer picks which string of the identity to answer.
const char *HostProbeService::field(std::string MachineIdentity::*member) const
{
    return m_identity ? ((*m_identity).*member).c_str() : "";
}

const char *HostProbeService::getMacAddress()
{
    return field(&MachineIdentity::hardwareAddress);
}

const char *HostProbeService::getMacMd5()
{
    if (m_identity) {
        const std::string digest = Md5::shortDigest(m_identity->hardwareAddress);
        // The digest string is destroyed on return, so its bytes are copied into the thread's own
        // buffer, which is what the caller reads.
        std::memcpy(lastMacDigest, digest.c_str(), sizeof lastMacDigest);
    }
    return lastMacDigest;
}

const char *HostProbeService::getCpuId()
{
    return field(&MachineIdentity::processorId);
}

const char *HostProbeService::getDiskId()
{
    return field(&MachineIdentity::diskId);
}

const char *HostProbeService::getOsVersion()
{
    return field(&MachineIdentity::osVersion);
}

const char *HostProbeService::getDeviceId()
{
    return field(&MachineIdentity::deviceId);
}

const char *HostProbeService::getSystemType()
{
    if (!m_identity)
        return "Unknown";
    bool logWorthy = false;
    // The name comes from the kernel name and the major and minor version. The flag it sets asks
    // for a trace line.
    const char *name = SystemType::name(m_identity->kernelName, m_identity->majorVersion,
                                        m_identity->minorVersion, &logWorthy);
    if (logWorthy)
        LOG_TRACE("Unknown version");
    return name;
}
