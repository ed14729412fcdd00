#pragma once
// One deferred step of a table window's queue, and the step that makes a call with its arguments
// bound at the moment the event arrived.

#include <memory>
#include <utility>

class GameWindowAction
{
public:
    virtual ~GameWindowAction() = default;

    // Performs the step. False: the step started an animation and the queue must wait for its end.
    // The queue always passes false.
    virtual bool run(bool immediate) = 0;
};

// Calls one function object once and lets the queue go on. The function carries every argument by
// value, so the step shows the state of the event that queued it rather than the state when it runs.
template<typename F>
class CallbackGameWindowAction : public GameWindowAction
{
public:
    explicit CallbackGameWindowAction(F f) : function(std::move(f)) {}

    bool run(bool) override
    {
        function();
        return true;
    }

private:
    F function;
};

template<typename F>
CallbackGameWindowAction<F>* make_callback(F f)
{
    return new CallbackGameWindowAction<F>(std::move(f));
}

// A copy of a list taken now, shared by the bound calls that show it later.
template<typename T>
std::shared_ptr<T> copy_to_shared_ptr(const T& value)
{
    return std::make_shared<T>(value);
}
