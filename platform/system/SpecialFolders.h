#pragma once

#include <string>

namespace platform {

// XDG folders standing in for the Windows special folders. No result ends in "/".
class SpecialFolders
{
public:
    // HOME (the Windows USERPROFILE), "" when unset.
    static std::string home();
    // $XDG_DATA_HOME, else ~/.local/share: the local application-data folder.
    static std::string localAppData();
    // The program's settings folder: localAppData() + "/" + the executable's base name.
    static std::string programDataFolder();
};

} // namespace platform
