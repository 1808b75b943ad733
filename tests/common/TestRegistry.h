#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Lets one test executable hold several QObject test classes:
//   TESSRA_TEST(ProfileIniTest)   after the class definition.
class TestRegistry
{
public:
    using Factory = std::function<std::unique_ptr<QObject>()>;
    static std::vector<Factory> &factories();
    static bool add(Factory factory);
    // Runs every registered test class; 0 when all passed.
    static int runAll(int argc, char *argv[]);
};

#define TESSRA_TEST(Class)                                                                                    \
    static const bool Class##Registered =                                                                     \
        TestRegistry::add([] { return std::unique_ptr<QObject>(new Class); });
