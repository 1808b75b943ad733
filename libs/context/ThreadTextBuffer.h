#pragma once

#include <mutex>
#include <pthread.h>
#include <set>
#include <string>

// A text buffer per thread: what one thread reads stays put while others read
// too. Buffers are freed when their thread ends or when the owner goes (the
// library unloads). Plain thread_local objects with destructors would keep a
// dlopen'ed library pinned until every thread that touched one had ended.
class ThreadTextBuffer
{
public:
    ThreadTextBuffer();
    ~ThreadTextBuffer();
    ThreadTextBuffer(const ThreadTextBuffer &) = delete;
    ThreadTextBuffer &operator=(const ThreadTextBuffer &) = delete;

    // Sets this thread's buffer to `text` and answers its characters, valid until
    // this thread's next call.
    const char *assign(const std::string &text);

private:
    struct Slot;
    static void threadEnded(void *slot);
    Slot *currentSlot();

    pthread_key_t m_key;
    bool m_haveKey;
    std::mutex m_mutex;
    std::set<Slot *> m_slots;
};
