/*
 * Reads the Bluetooth options from option.ini in the program-data folder, falling back to defaults
 * when a value is out of range.
 */
#include "BluetoothSettings.h"

#include "Log.h"
#include "ProfileIni.h"
#include "SpecialFolders.h"

#include <cctype>

namespace BluetoothSettings {

namespace {

const char *const kDefaultPin = "0000";
constexpr int kDefaultDiscoveryMs = 38400; // 30 inquiry periods of 1.28 s

std::string optionFile()
{
    return platform::SpecialFolders::programDataFolder() + "/option.ini";
}

bool isFourDigits(const std::string &text)
{
    if (text.size() != 4)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

std::string pin()
{
    // The file is read at each call; a stored "12345" or "12a4" is replaced by the default.
    const std::string value = platform::ProfileIni::getString(optionFile(), "bluetooth", "pin", kDefaultPin);
    if (isFourDigits(value))
        return value;
    LOG_ERROR("the pairing PIN in the options is not four digits; the default is used");
    return kDefaultPin;
}

int discoveryMilliseconds()
{
    const long long value =
        platform::ProfileIni::getInt(optionFile(), "bluetooth", "discoveryms", kDefaultDiscoveryMs);
    // Accepts 1 to 600000 ms; 0, a negative value or anything larger gives 38400.
    return value > 0 && value <= 600000 ? int(value) : kDefaultDiscoveryMs;
}

} // namespace BluetoothSettings
