/*
 * Holds the process's typed value board and forwards service requests to a module manager it owns,
 * making a default manager when none is given. Each getter and setter goes only to the store of
 * its own type, so a key set with setBool is not found by getInt32. The manager learns of the
 * context through bindOnce or init, and services created after that are initialised with this
 * context.
 */
#include "ApplicationContext.h"

#include "Log.h"

#include <cstring>

ApplicationContext::ApplicationContext(std::unique_ptr<ModuleManager> modules)
    : m_modules(modules ? std::move(modules) : std::make_unique<ModuleManager>())
{
    LOG_TRACE("ApplicationContext::ApplicationContext");
}

ApplicationContext::~ApplicationContext()
{
    LOG_TRACE("ApplicationContext::~ApplicationContext");
    m_modules.reset(); // services and their libraries go before the board
}

void ApplicationContext::bindOnce()
{
    // The exchange tests and sets in one step, so two threads handing the context out at once bind
    // the manager only once.
    if (m_bound.exchange(true))
        return;
    m_modules->setContext(this);
}

bool ApplicationContext::init()
{
    m_modules->setContext(this);
    m_bound = true;
    return true;
}

bool ApplicationContext::isInit()
{
    return m_bound;
}

bool ApplicationContext::uninit()
{
    m_modules->uninitAll();
    return false;
}

bool ApplicationContext::getBool(const char *key, bool *value)
{
    return m_bools.get(key, value);
}

bool ApplicationContext::getInt32(const char *key, std::int32_t *value)
{
    return m_int32s.get(key, value);
}

bool ApplicationContext::getInt64(const char *key, std::int64_t *value)
{
    return m_int64s.get(key, value);
}

const char *ApplicationContext::getString(const char *key)
{
    return m_strings.withValue(key, [this](const std::string *value) {
        // An absent key yields an empty string, so the answer is never null. The copy into this
        // thread's buffer runs under the store's lock, so a concurrent setString cannot change the
        // text mid-copy.
        return m_stringResults.assign(value ? *value : std::string());
    });
}

bool ApplicationContext::copyString(const char *key, char *destination, int size)
{
    if (!key || !destination || size <= 0)
        return false;
    return m_strings.withValue(key, [destination, size](const std::string *value) {
        // The terminator must fit too: a 5-character value needs size 6, and size 5 fails with
        // nothing written.
        if (!value || value->size() + 1 > static_cast<std::size_t>(size))
            return false;
        std::memcpy(destination, value->c_str(), value->size() + 1);
        return true;
    });
}

bool ApplicationContext::setBool(const char *key, bool value)
{
    return m_bools.set(key, value);
}

bool ApplicationContext::setInt32(const char *key, std::int32_t value)
{
    return m_int32s.set(key, value);
}

bool ApplicationContext::setInt64(const char *key, std::int64_t value)
{
    return m_int64s.set(key, value);
}

bool ApplicationContext::setString(const char *key, const char *value)
{
    // A null value is refused rather than stored as an empty string.
    if (!value)
        return false;
    return m_strings.set(key, value);
}

IService *ApplicationContext::QueryService(const char *serviceName)
{
    return m_modules->QueryService(serviceName);
}

bool ApplicationContext::ReleaseService(const char *serviceName)
{
    return m_modules->ReleaseService(serviceName);
}
