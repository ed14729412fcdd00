#pragma once
// LobbyController: ties the client's one table list to the server connection and builds the lobby
// page on it when the main window asks.

#include <QObject>

class ConnectionManager;
class LobbyWindow;
class TableModel;

class LobbyController : public QObject
{
    Q_OBJECT

public:
    // Not owned; the connection must outlive the controller. The table list is wired to it at once,
    // so the list sees every table notification before anything connected later does.
    explicit LobbyController(ConnectionManager* cm, QObject* parent = nullptr);

    // Owned by the controller.
    TableModel* tableModel() const { return tableModel_; }
    // A new lobby page without a parent, on the table list; the caller places and owns it.
    LobbyWindow* createLobbyWindow();

private:
    ConnectionManager* cm_;
    TableModel* tableModel_;
};
