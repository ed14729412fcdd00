#pragma once

// One process-wide instance of T, built on the first call of instance() (thread-safe, as every
// function-local static) and destroyed at process exit in the reverse order of construction.
// T derives from Singleton<T>; a T with a private constructor befriends Singleton<T>.
template<class T>
class Singleton
{
public:
    static T* instance()
    {
        static T object;
        return &object;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};
