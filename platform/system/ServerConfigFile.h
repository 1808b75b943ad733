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
};

} // namespace platform
