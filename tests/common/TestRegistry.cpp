/*
 * Holds the factories that TESSRA_TEST registers during static initialisation, and runs each test
 * class in turn.
 */
#include "TestRegistry.h"

#include <QTest>

std::vector<TestRegistry::Factory> &TestRegistry::factories()
{
    // Built on first use, so registrations from other files, made in any order, find the list
    // ready.
    static std::vector<Factory> list;
    return list;
}

bool TestRegistry::add(Factory factory)
{
    factories().push_back(std::move(factory));
    return true;
}

int TestRegistry::runAll(int argc, char *argv[])
{
    int failures = 0;
    for (const auto &factory : factories()) {
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
