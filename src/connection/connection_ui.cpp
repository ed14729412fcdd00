/*
 * Supplies defaults that never block; only exit has an effect, on Qt's event loop.
 */
#include "connection/connection_ui.h"

#include <QCoreApplication>

ConnectionUi::~ConnectionUi() = default;

bool ConnectionUi::askRetry(const QString&)
{
    return false;
}

void ConnectionUi::showError(const QString&) {}

void ConnectionUi::exit(int code)
{
    QCoreApplication::exit(code);
}
