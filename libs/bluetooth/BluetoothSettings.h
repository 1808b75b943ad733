#pragma once

#include <string>

// The library's settings, in the user's "option.ini" [bluetooth]: the pairing
// PIN ("pin", four digits, default "0000", never logged) and how long a scan
// discovers ("discoveryms", default 38400).
namespace BluetoothSettings {

std::string pin();
int discoveryMilliseconds();

} // namespace BluetoothSettings
