#pragma once

class IApplicationContext;

// The contract of every service the application context hands out. A service
// interface derives from this and appends its own operations; no interface
// declares a destructor, a service ends through release().
class IService
{
public:
    virtual bool init(IApplicationContext *context) = 0;
    virtual void uninit() = 0;
    virtual bool isInit() = 0;
    virtual void release() = 0;
    virtual void setName(const char *name) = 0;

protected:
    ~IService() = default;
};
