#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>

#include <any>
#include <atomic>

// The symbols a job's code check encoded, for the job's drawing to take
// instead of encoding the same content again. A code item asks the store in
// use on its thread (a Scope): while checking it keeps what it encoded, while
// drawing it takes a symbol of the same content and settings. The store holds
// no more than its budget, so a job of any length stays within it; what did
// not fit is encoded again when drawn.
class CodeSymbolStore
{
public:
    enum Role
    {
        Keep,
        Take
    };

    static constexpr qint64 kDefaultBudget = 16 * 1024 * 1024;
    // What an entry costs beside its symbol and key: the table's node and the
    // symbol's holder.
    static constexpr qint64 kEntryCost = 160;

    explicit CodeSymbolStore(qint64 budgetBytes = kDefaultBudget) : m_budget(budgetBytes) {}
    CodeSymbolStore(const CodeSymbolStore &) = delete;
    CodeSymbolStore &operator=(const CodeSymbolStore &) = delete;

    // Makes the store the one the code items of this thread use, in a role,
    // until the scope ends; a null store leaves them encoding on their own.
    class Scope
    {
    public:
        Scope(CodeSymbolStore *store, Role role);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        CodeSymbolStore *m_previousStore;
        Role m_previousRole;
    };

    // For the code items: the store of this thread and its role.
    static CodeSymbolStore *active();
    static Role activeRole();

    // A symbol under its key (kind, settings and content); kept once more when
    // the key is there already, nothing when the budget is spent.
    void keep(const QByteArray &key, std::any symbol, qint64 bytes);
    // One of the symbols kept under the key, which leaves the store.
    bool take(const QByteArray &key, std::any *symbol);
    qint64 bytesHeld() const;

    // Encodes the code items of this process made themselves (not taken).
    static qint64 encodeCount() { return s_encodes.load(); }
    static void countEncode() { ++s_encodes; }

private:
    struct Entry
    {
        std::any symbol;
        qint64 bytes = 0;
        int count = 0;
    };

    mutable QMutex m_mutex;
    QHash<QByteArray, Entry> m_entries;
    const qint64 m_budget;
    qint64 m_held = 0;
    static std::atomic<qint64> s_encodes;
};
