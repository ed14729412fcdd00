#pragma once
// Why a tournament registration or unregistration failed.

#include <QMetaType>

struct tmnt_register_failed_reason
{
    enum enum_t : int {
        FAILED = 0,
        DENIED = 1,
        INSUFFICIENT_FUNDS = 2,
        TOURNAMENT_FULL = 3,
        ACCESS_DENIED = 4,
        ALREADY_REGISTERED = 5,
        TOURNAMENT_RUNNING = 6,
    };
};

Q_DECLARE_METATYPE(tmnt_register_failed_reason::enum_t)
