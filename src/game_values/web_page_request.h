#pragma once
// The kinds of page whose web address the client asks the server for; the protocol carries the
// same numbers. 13 is accepted in replies; no request of this client uses it.

#include <QMetaType>

struct WebPageRequest
{
    enum enum_t : int {
        POST_LOGIN = 0,
        ACCOUNT = 1,
        CREATE_ACCOUNT = 2,
        WELCOME = 3,
        HOWTO = 4,
        SUPPORT = 5,
        HELP = 6,
        RULES_CLASSIC = 7,
        RULES_INTERNATIONAL = 8,
        RULES_RIICHI = 9,
        CREATE_ACCOUNT_TERMS = 10,
        RESET_PASSWORD = 11,
        LOGIN_SCREEN = 12,
    };
};

Q_DECLARE_METATYPE(WebPageRequest::enum_t)
