#pragma once
// The game-server connection's modal boxes, with widgets: the retry question after a refused
// connection or an unknown host, and the error after a failed TLS handshake. Install one on the
// ConnectionManager (ConnectionManager::setUi) before the connection is opened.

#include "connection/connection_ui.h"

#include <QCoreApplication>

class ConnectionMessageBoxes : public ConnectionUi
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionMessageBoxes)

public:
    bool askRetry(const QString& text) override;
    void showError(const QString& text) override;
};
