#pragma once

#include "ProcessLock.h"

#include <map>
#include <mutex>
#include <string>

// One typed store of the value board with its own lock, so an operation holds a
// single lock and no lock order can arise.
template <class T> class ValueStore
{
public:
    explicit ValueStore(const char *lockName) : m_lock(lockName) {}

    // Leaves *value untouched when the key is absent.
    bool get(const char *key, T *value)
    {
        if (!key || !value)
            return false;
        std::lock_guard<ProcessLock> guard(m_lock);
        const auto found = m_values.find(key);
        if (found == m_values.end())
            return false;
        *value = found->second;
        return true;
    }

    bool set(const char *key, const T &value)
    {
        if (!key)
            return false;
        std::lock_guard<ProcessLock> guard(m_lock);
        m_values[key] = value;
        return true;
    }

    // Runs `use` on the stored value (null when absent) under the store's lock.
    template <class Use> auto withValue(const char *key, Use use)
    {
        std::lock_guard<ProcessLock> guard(m_lock);
        const auto found = key ? m_values.find(key) : m_values.end();
        return use(found == m_values.end() ? nullptr : &found->second);
    }

private:
    ProcessLock m_lock;
    std::map<std::string, T> m_values;
};
