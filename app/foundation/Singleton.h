#pragma once

// One process-wide instance of T, made on first use and destroyed at exit.
// Classes derive from QObject first and Singleton<T> second; first use is on the
// GUI thread.
template <class T>
class Singleton
{
public:
    static T &getInstance()
    {
        static T instance;
        return instance;
    }

    virtual ~Singleton() = default;

protected:
    Singleton() = default;
    Singleton(const Singleton &) = delete;
    Singleton &operator=(const Singleton &) = delete;
};
