/*
 * Gives each thread its own string slot through a pthread key and records every slot in a locked
 * set. A slot is freed by the key's destructor when its thread ends, or by the owner's destructor.
 */
#include "ThreadTextBuffer.h"

struct ThreadTextBuffer::Slot
{
    ThreadTextBuffer *owner;
    std::string text;
};

ThreadTextBuffer::ThreadTextBuffer()
    : m_haveKey(::pthread_key_create(&m_key, &ThreadTextBuffer::threadEnded) == 0)
{
}

ThreadTextBuffer::~ThreadTextBuffer()
{
    if (m_haveKey)
        ::pthread_key_delete(m_key); // runs no destructor: the slots go below
    std::lock_guard<std::mutex> guard(m_mutex);
    for (Slot *slot : m_slots)
        delete slot;
    m_slots.clear();
}

void ThreadTextBuffer::threadEnded(void *pointer)
{
    Slot *slot = static_cast<Slot *>(pointer);
    {
        std::lock_guard<std::mutex> guard(slot->owner->m_mutex);
        // The slot leaves the set before it is deleted, so the owner's destructor never frees it a
        // second time.
        slot->owner->m_slots.erase(slot);
    }
    delete slot;
}

ThreadTextBuffer::Slot *ThreadTextBuffer::currentSlot()
{
    if (!m_haveKey)
        return nullptr;
    if (void *existing = ::pthread_getspecific(m_key))
        return static_cast<Slot *>(existing);
    Slot *slot = new Slot{this, std::string()};
    // A slot that cannot be attached to the thread is dropped, and assign then answers an empty
    // literal.
    if (::pthread_setspecific(m_key, slot) != 0) {
        delete slot;
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(m_mutex);
    m_slots.insert(slot);
    return slot;
}

const char *ThreadTextBuffer::assign(const std::string &text)
{
    Slot *slot = currentSlot();
    if (!slot)
        return "";
    slot->text = text;
    return slot->text.c_str();
}
