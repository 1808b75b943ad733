#pragma once

#include "IService.h"

#include <cstring>
#include <new>

class IApplicationContext;

// Implements the five contract operations over a service interface. The first
// class of a service to declare a virtual destructor, so the destructor's slot
// stands after the interface's own operations.
template <class Interface> class ServiceBase : public Interface
{
public:
    ServiceBase() = default;
    ServiceBase(const ServiceBase &) = delete;
    ServiceBase &operator=(const ServiceBase &) = delete;

    virtual ~ServiceBase()
    {
        m_initialised = false;
        delete[] m_name;
    }

    bool init(IApplicationContext *context) override
    {
        m_context = context;
        m_initialised = true;
        return true;
    }

    void uninit() override { m_initialised = false; }
    bool isInit() override { return m_initialised; }

    void release() override
    {
        this->uninit();
        delete this;
    }

    void setName(const char *name) override
    {
        delete[] m_name;
        m_name = nullptr;
        m_initialised = false;
        if (name && *name) {
            const std::size_t size = std::strlen(name) + 1;
            m_name = new char[size];
            std::memcpy(m_name, name, size);
        }
    }

    const char *name() const { return m_name; }
    IApplicationContext *context() const { return m_context; }

protected:
    IApplicationContext *m_context = nullptr;
    bool m_initialised = false;
    char *m_name = nullptr;
};

// The creating and releasing exports of one service share these bodies.
template <class Interface, class Service> int createServiceInterface(Interface **target)
{
    if (!target)
        return -1;
    *target = new (std::nothrow) Service;
    return 0;
}

template <class Interface> int releaseServiceInterface(Interface *service)
{
    if (!service)
        return -1;
    service->release();
    return 0;
}
