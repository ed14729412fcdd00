#include "game_model_script.h"

#include <QMetaEnum>

#include <exception>

namespace game_script {

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString playerStateText(int state)
{
    const char* key = QMetaEnum::fromType<GameModel::player_state_t>().valueToKey(state);
    return key ? QString::fromLatin1(key) : QString::number(state);
}

QString gameStateText(int state)
{
    const char* key = QMetaEnum::fromType<GameModel::game_state_t>().valueToKey(state);
    return key ? QString::fromLatin1(key) : QString::number(state);
}

QString meldText(const meld_tuple& m)
{
    return QStringLiteral("%1 %2 from %3 at %4")
        .arg(QString::fromLatin1(m.type == BONUS ? "BONUS" : meld_name(m.type)))
        .arg(m.tile.code())
        .arg(m.claimedFrom)
        .arg(m.claimedPosition);
}

QString idsText(const std::vector<qint32>& ids)
{
    QStringList parts;
    for (qint32 id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

QString playerProbe(const PlayerData& p, const QString& key)
{
    if (key == QLatin1String("hidden"))
        return QString::number(p.hiddenTileCount());
    if (key == QLatin1String("discards"))
        return tilesText(p.discards());
    if (key == QLatin1String("riichiIndex"))
        return QString::number(p.riichiDiscardIndex());
    if (key == QLatin1String("melds")) {
        QStringList melds;
        for (const meld_tuple& m : p.melds())
            melds.append(meldText(m));
        return melds.join(QLatin1Char(';'));
    }
    if (key == QLatin1String("score"))
        return QString::number(p.roundScore());
    if (key == QLatin1String("wins"))
        return QString::number(p.wins());
    if (key == QLatin1String("wind"))
        return QString::fromLatin1(wind_name(p.wind()));
    if (key == QLatin1String("ready"))
        return flag(p.isReady());
    if (key == QLatin1String("seated"))
        return flag(p.isSeated());
    if (key == QLatin1String("active"))
        return flag(p.isActive());
    if (key == QLatin1String("furiten"))
        return flag(p.isFuriten());
    if (key == QLatin1String("lastDrawn"))
        return tilesText(p.lastDrawnTiles());
    return QStringLiteral("<no probe %1>").arg(key);
}

} // namespace

QString tilesText(const tile_vector& tiles)
{
    QStringList parts;
    for (tile t : tiles)
        parts.append(QString::number(t.code()));
    return parts.join(QLatin1Char(','));
}

SignalRecorder::SignalRecorder(GameModel& model)
{
    const auto on = [&](auto signal, auto format) { QObject::connect(&model, signal, &context_, format); };
    const auto plain = [&](auto signal, const char* name) {
        on(signal, [this, name] { add(QString::fromLatin1(name)); });
    };

    plain(&GameModel::modelReset, "modelReset");
    plain(&GameModel::gameStateChanged, "gameStateChanged");
    on(&GameModel::playerJoined, [this](const PlayerData& p) { add(QStringLiteral("playerJoined %1").arg(p.id())); });
    on(&GameModel::playerLeft, [this](qint32 id) { add(QStringLiteral("playerLeft %1").arg(id)); });
    on(&GameModel::startHand, [this](bool newRound) { add(QStringLiteral("startHand %1").arg(flag(newRound))); });
    on(&GameModel::tileClaimed, [this](qint32 discarder, qint32 claimer) {
        add(QStringLiteral("tileClaimed %1 %2").arg(discarder).arg(claimer));
    });
    on(&GameModel::tileDiscarded, [this](qint32 id, tile t, bool riichi) {
        add(QStringLiteral("tileDiscarded %1 %2 %3").arg(id).arg(t.code()).arg(flag(riichi)));
    });
    on(&GameModel::hiddenTilesFromWall, [this](qint32 id, qint32 count, bool dead) {
        add(QStringLiteral("hiddenTilesFromWall %1 %2 %3").arg(id).arg(count).arg(flag(dead)));
    });
    on(&GameModel::meldDeclared, [this](qint32 id, const meld_tuple& m) {
        add(QStringLiteral("meldDeclared %1 %2").arg(id).arg(meldText(m)));
    });
    on(&GameModel::tilesFromWall, [this](qint32 id, const tile_vector& tiles, bool dead) {
        add(QStringLiteral("tilesFromWall %1 %2 %3").arg(id).arg(tilesText(tiles), flag(dead)));
    });
    on(&GameModel::bonusDeclared, [this](qint32 id, const tile_vector& tiles) {
        add(QStringLiteral("bonusDeclared %1 %2").arg(id).arg(tilesText(tiles)));
    });
    on(&GameModel::playerShouldAct,
       [this](qint32 id, const TimeSpan&) { add(QStringLiteral("playerShouldAct %1").arg(id)); });
    on(&GameModel::waitingFor, [this](WaitCondition::enum_t condition, const TimeSpan&, const std::vector<qint32>& ids) {
        add(QStringLiteral("waitingFor %1 %2").arg(int(condition)).arg(idsText(ids)));
    });
    plain(&GameModel::waitingOver, "waitingOver");
    on(&GameModel::privatePlayerData, [this](const PrivatePlayerData& data) {
        add(QStringLiteral("privatePlayerData %1").arg(tilesText(data.tiles)));
    });
    on(&GameModel::kanDora, [this](tile t) { add(QStringLiteral("kanDora %1").arg(t.code())); });
    on(&GameModel::furitenChanged, [this](bool on) { add(QStringLiteral("furitenChanged %1").arg(flag(on))); });
    on(&GameModel::activeChanged, [this](bool on) { add(QStringLiteral("activeChanged %1").arg(flag(on))); });
    on(qOverload<TableInfo>(&GameModel::tableInfo),
       [this](const TableInfo& ti) { add(QStringLiteral("tableInfo %1").arg(ti.id)); });
    on(qOverload<TournamentInfo>(&GameModel::tournamentInfo),
       [this](const TournamentInfo& ti) { add(QStringLiteral("tournamentInfo %1").arg(ti.id)); });
    on(&GameModel::handEndNonScoring, [this](endhand_reason_t type, bool endOfGame) {
        add(QStringLiteral("handEndNonScoring %1 %2").arg(type).arg(flag(endOfGame)));
    });
    on(&GameModel::handEndScoring, [this](const EndHandScoring& endHand) {
        QStringList ids;
        for (const auto& entry : endHand.scores)
            ids << QString::number(entry.first);
        add(QStringLiteral("handEndScoring %1 scores %2").arg(flag(endHand.endOfGame), ids.join(QLatin1Char(','))));
    });
    on(&GameModel::endOfTournamentRound, [this](bool lastRound, const TournamentRoundScores&) {
        add(QStringLiteral("endOfTournamentRound %1").arg(flag(lastRound)));
    });
    on(&GameModel::tournamentRankings, [this](const TournamentRankings& rankings) {
        add(QStringLiteral("tournamentRankings %1").arg(rankings.size()));
    });
    on(&GameModel::tournamentRoundEnded,
       [this](qint32 tableId) { add(QStringLiteral("tournamentRoundEnded %1").arg(tableId)); });
    on(&GameModel::areYouReady,
       [this](const TimeSpan&, bool seated) { add(QStringLiteral("areYouReady %1").arg(flag(seated))); });
    on(&GameModel::playerIsReady, [this](qint32 id) { add(QStringLiteral("playerIsReady %1").arg(id)); });
    on(&GameModel::playerStateChanged, [this](GameModel::player_state_t state) {
        add(QStringLiteral("playerStateChanged %1").arg(playerStateText(state)));
    });
    plain(&GameModel::wallStateChanged, "wallStateChanged");
    on(&GameModel::seatsRemainingChanged,
       [this](int seats) { add(QStringLiteral("seatsRemainingChanged %1").arg(seats)); });
    on(&GameModel::joinableChanged,
       [this](bool joinable) { add(QStringLiteral("joinableChanged %1").arg(flag(joinable))); });
    on(&GameModel::playerSeated, [this](qint32 id, qint32 tableId, bool fromGameData) {
        add(QStringLiteral("playerSeated %1 %2 %3").arg(id).arg(tableId).arg(flag(fromGameData)));
    });
    on(&GameModel::playerUnseated, [this](qint32 id, qint32 tableId) {
        add(QStringLiteral("playerUnseated %1 %2").arg(id).arg(tableId));
    });
}

QStringList SignalRecorder::take()
{
    return std::exchange(lines_, {});
}

QString probe(const GameModel& model, const QString& key)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const qint32 id = key.mid(colon + 1).toInt();
        const PlayerData* p = model.findPlayer(id);
        return p ? playerProbe(*p, key.left(colon)) : QStringLiteral("<absent>");
    }
    if (key == QLatin1String("game"))
        return gameStateText(model.gameState());
    if (key == QLatin1String("player"))
        return playerStateText(model.playerState());
    if (key == QLatin1String("joinable"))
        return flag(model.isJoinable());
    if (key == QLatin1String("joined"))
        return flag(model.hasJoined());
    if (key == QLatin1String("inProgress"))
        return flag(model.isGameInProgress());
    if (key == QLatin1String("live"))
        return QString::number(model.liveTiles());
    if (key == QLatin1String("dead"))
        return QString::number(model.deadWallTiles());
    if (key == QLatin1String("dealt"))
        return QString::number(model.deadWallTilesDealt());
    if (key == QLatin1String("deadPos"))
        return QString::number(model.deadWallPosition());
    if (key == QLatin1String("doras"))
        return tilesText(model.doraTiles());
    if (key == QLatin1String("riichi"))
        return QString::number(model.riichiSticks());
    if (key == QLatin1String("counter"))
        return QString::number(model.counterSticks());
    if (key == QLatin1String("handId"))
        return QString::number(model.handId());
    if (key == QLatin1String("prevailing"))
        return QString::fromLatin1(wind_name(model.prevalentWind()));
    if (key == QLatin1String("lastDiscarder"))
        return QString::number(model.lastDiscarderId());
    if (key == QLatin1String("lastDiscard"))
        return QString::number(model.lastDiscard().code());
    if (key == QLatin1String("acting"))
        return QString::number(model.actingPlayer().first);
    if (key == QLatin1String("kick"))
        return QString::number(int(model.kickReason()));
    if (key == QLatin1String("seatsRemaining"))
        return QString::number(model.seatsRemaining());
    if (key == QLatin1String("players")) {
        std::vector<qint32> ids;
        for (const auto& [id, p] : model.players())
            ids.push_back(id);
        return idsText(ids);
    }
    if (key == QLatin1String("seated"))
        return idsText(model.seatedPlayerIds());
    if (key == QLatin1String("hand")) {
        const PlayerData* own = model.ownPlayer();
        return own ? tilesText(own->hand()) : QStringLiteral("<absent>");
    }
    return QStringLiteral("<no probe %1>").arg(key);
}

QString run(GameModel& model, SignalRecorder& recorder, const Script& script)
{
    recorder.take();
    for (std::size_t i = 0; i < script.size(); ++i) {
        const Step& step = script[i];
        const QString where = QStringLiteral("step %1 (%2): ").arg(i).arg(step.what);
        QString error;
        try {
            step.event(model);
        } catch (const std::exception& e) {
            error = QString::fromStdString(e.what());
        }
        if (error != step.error)
            return where + QStringLiteral("threw \"%1\", expected \"%2\"").arg(error, step.error);
        const QStringList emitted = recorder.take();
        if (emitted != step.signalsOut) {
            return where + QStringLiteral("signals\n    got:      %1\n    expected: %2")
                               .arg(emitted.join(QStringLiteral(" | ")), step.signalsOut.join(QStringLiteral(" | ")));
        }
        for (const QString& expectation : step.stateOut) {
            const qsizetype eq = expectation.indexOf(QLatin1Char('='));
            const QString key = expectation.left(eq);
            const QString value = probe(model, key);
            if (value != expectation.mid(eq + 1))
                return where + QStringLiteral("%1 is \"%2\", expected \"%3\"").arg(key, value, expectation.mid(eq + 1));
        }
    }
    return {};
}

} // namespace game_script
