#pragma once

#include <QPointer>
#include <cstddef>
#include <memory>
#include <utility>

// What a request handed to a service waits with, as the service's user data:
// the object that asked, watched, so that an answer coming after the object is
// gone reaches nothing, and the answer's handler where the asker has one. The
// service owns an issued ticket; its call-back redeems it exactly once.
template <class Receiver, class Handler = std::nullptr_t> struct GuardedTicket
{
    QPointer<Receiver> receiver;
    Handler handler{};

    static void *issue(Receiver *asker, Handler handler = Handler())
    {
        return new GuardedTicket{QPointer<Receiver>(asker), std::move(handler)};
    }
    // The ticket back from the service's user data; null for none.
    static std::unique_ptr<GuardedTicket> redeem(void *userData)
    {
        return std::unique_ptr<GuardedTicket>(static_cast<GuardedTicket *>(userData));
    }
    // For a request the service did not take, or an answer that needs nothing.
    static void discard(void *userData) { redeem(userData); }
};
