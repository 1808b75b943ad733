#pragma once

#include "HostSources.h"
#include "IHostProbeService.h"
#include "MachineIdentity.h"
#include "ServiceBase.h"

#include <memory>

// The machine's identity, gathered once per init from its sources (the running
// Linux machine unless a test hands in its own).
class HostProbeService final : public ServiceBase<IHostProbeService>
{
public:
    explicit HostProbeService(std::unique_ptr<HostSources> sources = nullptr);
    ~HostProbeService() override;

    bool init(IApplicationContext *context) override;
    void uninit() override;

    const char *getMacAddress() override;
    // Each thread gets its own answer buffer; without state it answers the
    // thread's previous answer.
    const char *getMacMd5() override;
    const char *getCpuId() override;
    const char *getDiskId() override;
    const char *getOsVersion() override;
    const char *getDeviceId() override;
    const char *getSystemType() override;

private:
    const char *field(std::string MachineIdentity::*member) const;

    std::unique_ptr<HostSources> m_sources;
    std::unique_ptr<MachineIdentity> m_identity;
};
