#pragma once
// Tournament records and the surroundings the tournament widgets live in: the server clock on a
// settable clock, a main window with its lobby frame, and a translator that marks every text it
// translates, to see what a language change reaches.

#include "settable_clock.h"

#include "base/singleton.h"
#include "connection/server_time.h"
#include "game_values/tournament_info.h"

#include <QDateTime>
#include <QMainWindow>
#include <QTranslator>
#include <QWidget>

namespace mahjong::test {

// The settable clock's start: 10:00 UTC.
inline QDateTime clockStart()
{
    return QDateTime(QDate(2009, 3, 1), QTime(10, 0), Qt::UTC);
}

// An open tournament starting at 10:30 with three rounds of 20 minutes, a break of 10 minutes
// between them; 12 of 40 registered, buy-in $10 + $0.50.
inline TournamentInfo sampleTournament(qint32 id, const QString& name = QStringLiteral("Spring Cup"))
{
    TournamentInfo info;
    info.id = id;
    info.persistentId = 1000 + id;
    info.status = TournamentInfo::Open;
    info.name = name;
    info.capacity = 40;
    info.registered = 12;
    info.maxPlayers = 40;
    info.minPlayers = 2;
    info.start = clockStart().addSecs(30 * 60);
    info.closeRegister = clockStart().addSecs(25 * 60);
    info.numRounds = 3;
    for (int round = 0; round < 3; ++round) {
        info.roundStarts << info.start.addSecs(round * 30 * 60);
        info.roundLengths << 20 * 60;
    }
    info.ruleset = Ruleset::Riichi;
    info.cost = {1000, 50};
    return info;
}

// The server clock runs on the settable clock while this lives.
class ServerClock
{
public:
    ServerClock() { Singleton<ServerTime>::instance()->setClock(&clock); }
    ~ServerClock() { Singleton<ServerTime>::instance()->setClock(nullptr); }
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    SettableClock clock{clockStart()};
};

// A main window whose central widget is the lobby frame the tournament dialogs open in.
struct LobbyWindow
{
    LobbyWindow()
    {
        lobby = new QWidget(&window);
        lobby->setObjectName(QStringLiteral("lobbyWidget"));
        window.setCentralWidget(lobby);
        window.resize(1000, 700);
        window.show();
    }

    QMainWindow window;
    QWidget* lobby;
};

// Translates every text of the given context to "[text]".
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const char* context) : context_(context) {}

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, context_) != 0)
            return QString();
        return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
    }

private:
    const char* context_;
};

} // namespace mahjong::test
