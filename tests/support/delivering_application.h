#pragma once
// An application class with the client's own delivery of events, as MahjongApplication::notify has it
// (PlayerInput::Delivery): whose input the work in hand answers, that the client's own work answers none, and each
// key where the router sends it.

#include "base/player_input.h"

class QEvent;
class QObject;

namespace mahjong::test {

template<class App>
class DeliveringApplication : public App
{
public:
    using App::App;
    bool notify(QObject* receiver, QEvent* event) override
    {
        PlayerInput::Delivery delivery(receiver, event);
        if (bool result = false; delivery.routed(result))
            return result;
        return App::notify(receiver, event);
    }
};

} // namespace mahjong::test
