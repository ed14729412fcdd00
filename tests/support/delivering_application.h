#pragma once
// An application class with the client's own delivery of events, as MahjongApplication::notify has it
// (PlayerInput::Delivery): whose input the work in hand answers, and that the client's own work answers none.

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
        const PlayerInput::Delivery delivery(receiver, event);
        return App::notify(receiver, event);
    }
};

} // namespace mahjong::test
