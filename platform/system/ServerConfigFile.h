#pragma once

#include <string>

namespace platform {

// The server configuration beside the program ("SystemConfig.dll") and the
// entries that more than one library reads from it.
class ServerConfigFile
{
public:
    static std::string path();
    // The optional CA file of [server] cafile, made absolute against the
    // program folder; empty when none is configured.
    static std::string caFilePath();
    // The limit of [server] timeout in seconds after which a request fails
    // (for a download: the time without a byte); 30 when absent or not above 0.
    static int timeoutSeconds();
};

} // namespace platform
