/*
 * Only stores both pointers; its destructor does not delete them.
 */
#include "chat/chat_controller.h"

ChatController::ChatController(PlayerDb* playerDb, XMPPClient* client)
    : client(client)
    , playerDb(playerDb)
{
}
