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
};

#define TESSRA_TEST(Class)                                                                                    \
    static const bool Class##Registered =                                                                     \
        TestRegistry::add([] { return std::unique_ptr<QObject>(new Class); });
