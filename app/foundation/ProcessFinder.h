#pragma once

#include <string>

// Looks through the running processes for an executable of the given name
// (compared case-sensitively). The process `skipId` is passed over unless
// `takeSkipped` is true. Answers whether one was found and stores its id.
bool findProcessByName(const std::string &name, unsigned skipId, bool takeSkipped, unsigned *foundId);
