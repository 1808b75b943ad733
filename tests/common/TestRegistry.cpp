#include "TestRegistry.h"

std::vector<TestRegistry::Factory> &TestRegistry::factories()
{
    static std::vector<Factory> list;
    return list;
}

bool TestRegistry::add(Factory factory)
{
    factories().push_back(std::move(factory));
    return true;
}
