/*
 * Keeps, per thread, the store that code items should use and its role; Scope sets both and
 * restores the earlier pair. The store itself is a mutex-guarded table of encoded symbols. Each
 * entry holds a count of how often its key was kept and is charged against a byte budget.
 */
#include "CodeSymbolStore.h"

std::atomic<qint64> CodeSymbolStore::s_encodes{0};

namespace {

thread_local CodeSymbolStore *t_store = nullptr;
thread_local CodeSymbolStore::Role t_role = CodeSymbolStore::Keep;

} // namespace

// Saving the previous pair lets scopes nest; each destructor restores the pair that was active
// before its scope began.
CodeSymbolStore::Scope::Scope(CodeSymbolStore *store, Role role) : m_previousStore(t_store), m_previousRole(t_role)
{
    t_store = store;
    t_role = role;
}

CodeSymbolStore::Scope::~Scope()
{
    t_store = m_previousStore;
    t_role = m_previousRole;
}

CodeSymbolStore *CodeSymbolStore::active()
{
    return t_store;
}

CodeSymbolStore::Role CodeSymbolStore::activeRole()
{
    return t_role;
}

void CodeSymbolStore::keep(const QByteArray &key, std::any symbol, qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    auto entry = m_entries.find(key);
    if (entry != m_entries.end()) {
        ++entry->count;
        return;
    }
    // E.g. a 1000-byte symbol under a 20-byte key costs 1180. An entry that would pass the budget
    // is refused whole, and a repeated key only raises its count, adding no cost.
    const qint64 cost = bytes + key.size() + kEntryCost;
    if (m_held + cost > m_budget)
        return;
    m_held += cost;
    m_entries.insert(key, Entry{std::move(symbol), cost, 1});
}

bool CodeSymbolStore::take(const QByteArray &key, std::any *symbol)
{
    QMutexLocker lock(&m_mutex);
    auto entry = m_entries.find(key);
    if (entry == m_entries.end())
        return false;
    // While takes remain, a copy of the symbol is handed out and the entry stays; the last take
    // moves the symbol out and returns its cost to the budget.
    if (--entry->count > 0) {
        *symbol = entry->symbol;
        return true;
    }
    *symbol = std::move(entry->symbol);
    m_held -= entry->bytes;
    m_entries.erase(entry);
    return true;
}

qint64 CodeSymbolStore::bytesHeld() const
{
    QMutexLocker lock(&m_mutex);
    return m_held;
}
