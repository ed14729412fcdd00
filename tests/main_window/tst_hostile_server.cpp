// A game server turned hostile: the scripted server sends what a broken or compromised server could,
// and the whole client (the main window over the loopback server) must answer within a second, keep
// its memory within a bound, and end each attack either with the refusal (the protocol error that
// ends the session) or with the bound that lets the session go on.
//
// One row per attack: where the user stands when it comes (in the lobby, seated at a robot table
// whose robots wait, or in a hand there), what the server sends, and what must become of it.

#include "event_wait.h"
#include "lobby_samples.h"
#include "log_capture.h"
#include "main_window_fixture.h"
#include "param_samples.h"
#include "robot_table.h"
#include "settable_clock.h"
#include "test_main.h"
#include "web_engine_environment.h"

#include "game/game_model.h"
#include "game_controller/game_controller.h"
#include "game_values/hand_limits.h"
#include "game_window/game_window.h"
#include "game_window/score_board.h"
#include "game_window/timer_view.h"
#include "lobby/lobby_controller.h"
#include "lobby/table_model.h"
#include "main_window/embedded_browser.h"
#include "main_window/embedded_web_page.h"
#include "main_window/local_www_scheme_handler.h"
#include "protocol/game_table_messages.h"
#include "tournaments/coming_tournaments_widget.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWebEngineView>
#include <QtTest>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif
#endif

#include <functional>
#include <limits>
#include <memory>
#include <set>

using namespace mahjong::test;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

using Frame = std::vector<unsigned char>;
using Frames = std::vector<Frame>;

// Where the user stands when an attack comes.
struct Scene
{
    Client& client;
    // The robot table the user sits at; -1 in the lobby.
    qint32 tableId = -1;
    qint32 ownId = LocalGameService::firstPlayerId;
    std::vector<qint32> robots;

    GameController* controller() const { return client.window->findChild<GameController*>(); }
    GameWindow* window() const { return controller()->window(tableId); }
    GameModel* model() const { return controller()->model(tableId); }
};

// One attack and what must become of it: a refusal or a bound.
struct Attack
{
    enum Stand { InLobby, Seated, InHand };
    Stand stand = InHand;
    // What the server sends, all in one write.
    std::function<Frames(const Scene&)> frames;
    // What the client is made to ask for before, whose answers are part of the attack.
    std::function<void(const Scene&)> prepare;
    // Refused: the text of the protocol error that ends the session, as a regular expression.
    QString refusal;
    // Bounded: what the session shows once it has answered; a description of what is wrong, or empty.
    std::function<QString(const Scene&, const LogCapture&)> bound;
    // How much the process may grow while it takes the attack.
    qint64 memoryBudget = qint64(64) << 20;
    // Whether the time to answer and the memory allow for the sanitizers: for attacks whose cost
    // is the client's honest work on a large but well-formed list, not a refusal at the first bound.
    bool heavyWork = false;
    // Whether the budget bounds, in the sanitized tree, the heap the attack leaves allocated: there
    // the resident size also holds the freed memory the sanitizer keeps, and is only held to the
    // budget plus that quarantine. For attacks of many small frames, whose freed memory would
    // otherwise measure their traffic rather than what the client keeps of it.
    bool heapBudget = false;
};

using Send = std::function<Frames(const Scene&)>;
using Check = std::function<QString(const Scene&, const LogCapture&)>;

Attack refused(Attack::Stand stand, Send frames, const QString& refusal)
{
    Attack attack;
    attack.stand = stand;
    attack.frames = std::move(frames);
    attack.refusal = refusal;
    return attack;
}

Attack bounded(Attack::Stand stand, Send frames, Check bound)
{
    Attack attack;
    attack.stand = stand;
    attack.frames = std::move(frames);
    attack.bound = std::move(bound);
    return attack;
}

} // namespace

Q_DECLARE_METATYPE(Attack)

namespace {

// A second for the release client; sanitized code runs two to three times slower.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAHJONG_HOSTILE_SANITIZED 1
#endif
#endif
#ifdef MAHJONG_HOSTILE_SANITIZED
// Five seconds leave room for a loaded two-core machine running other tests beside this one.
constexpr int answerMs = 5000;
// Honest work on a large, well-formed list (decoding, the lists, their layout) runs about ten
// times slower sanitized and unoptimised, and several times slower again on a loaded two-core
// machine; the benchmarks time it in the optimised build.
constexpr int heavyAnswerMs = 30000;
// Freed memory the sanitizer keeps in quarantine (its default bound) before it reuses it.
constexpr qint64 sanitizerQuarantine = qint64(256) << 20;
#else
constexpr int answerMs = 1000;
constexpr int heavyAnswerMs = 1000;
constexpr qint64 sanitizerQuarantine = 0;
#endif
// How long to wait for an answer at all, so that a late one is reported with its time.
constexpr int giveUpMs = 60000;

// The heap in use; 0 where no sanitizer counts it.
qint64 allocatedBytes()
{
#ifdef MAHJONG_HOSTILE_SANITIZED
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return 0;
#endif
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

template<class M>
Frame toTable(const Scene& scene, const M& message)
{
    return finished_frame(pp::game_transport_packet{scene.tableId, scene.ownId, finished_frame(message)});
}

Frames times(std::size_t count, const Frame& frame)
{
    return Frames(count, frame);
}

std::vector<gp::tile> protocolTiles(std::size_t count, std::int8_t code)
{
    return std::vector<gp::tile>(count, gp::tile{code});
}

gp::score scoreOf(qint32 playerId, bool won = false)
{
    gp::score score;
    score.player_id = playerId;
    score.hand_score = won ? 100 : 0;
    score.won = won ? 1 : 0;
    score.tile_groups = {gp::tile_group{0, protocolTiles(3, 5)}};
    return score;
}

// Every frame of the list, the same one for each of `count` values.
template<class Make>
Frames each(std::int32_t first, std::int32_t count, Make make)
{
    Frames frames;
    frames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t n = first; n < first + count; ++n)
        frames.push_back(make(n));
    return frames;
}

QList<ModelessMsgBox::MsgBox*> boxesOfTitle(const Scene& s, const QString& title)
{
    QList<ModelessMsgBox::MsgBox*> boxes;
    for (auto* box : s.client.window->findChildren<ModelessMsgBox::MsgBox*>())
        if (!box->isHidden() && box->windowTitle() == title)
            boxes << box;
    return boxes;
}

} // namespace

class TestHostileServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attack_data();
    void attack();
};

void TestHostileServer::attack_data()
{
    QTest::addColumn<Attack>("attack");
    using enum Attack::Stand;

    // The lobby's list takes a snapshot list in one batch, so that its cost grows as n log n.
    Attack manyTables = bounded(InLobby, [](const Scene&) {
        Frames frames;
        for (std::int32_t first = 1000000; first < 1100000; first += 10000) {
            pp::table_snapshot_list_packet list;
            for (std::int32_t id = first; id < first + 10000; ++id)
                list.snapshots.push_back(pp::table_snapshot_packet{id, "101/Regular/classic", "T", 4, 1, {}});
            frames.push_back(finished_frame(list));
        }
        return frames;
    }, [](const Scene& s, const LogCapture&) {
        const TableModel* tables = s.client.window->findChild<LobbyController*>()->tableModel();
        return tables->rowCount() >= 100000 && tables->hasTable(1099999) ? QString()
                                                                         : QStringLiteral("the tables are not listed");
    });
    manyTables.memoryBudget = qint64(192) << 20;
    manyTables.heavyWork = true;
    QTest::newRow("a snapshot of 100,000 tables") << manyTables;

    // The tournament list takes a list in one batch: the rows are inserted at once and sorted, and the
    // side panel of upcoming tournaments picks its rows, once per list.
    struct Counts
    {
        int sorts = 0;
        int refreshes = 0;
    };
    auto before = std::make_shared<Counts>();
    const auto tournamentList = [](const Scene& s) {
        return s.client.window->findChild<TournamentsController*>()->model();
    };
    const auto upcoming = [](const Scene& s) { return s.client.window->findChild<ComingTournamentsWidget*>(); };
    Attack manyTournaments = bounded(InLobby, [](const Scene&) {
        Frames frames;
        for (std::int32_t first = 500000; first < 520000; first += 1000) {
            pp::tournament_snapshot_list_packet list;
            for (std::int32_t id = first; id < first + 1000; ++id) {
                TournamentSample t;
                t.id = id;
                t.name = "Cup " + std::to_string(id);
                t.closeRegister = 1700000000 + int((std::int64_t(id) * 7919) % 86400);
                list.snapshots.push_back(t.snapshot());
            }
            frames.push_back(finished_frame(list));
        }
        return frames;
    }, [=](const Scene& s, const LogCapture&) {
        const TournamentsLobbyModel* model = tournamentList(s);
        if (model->rowCount() < 20000 || !model->hasTournament(519999))
            return QStringLiteral("%1 tournaments listed").arg(model->rowCount());
        if (const int sorts = model->sortCount() - before->sorts; sorts > 20)
            return QStringLiteral("%1 sorts of the list").arg(sorts);
        if (const int refreshes = upcoming(s)->refreshCount() - before->refreshes; refreshes > 20)
            return QStringLiteral("%1 selections of upcoming tournaments").arg(refreshes);
        return upcoming(s)->shownIds().size() == 3 ? QString() : QStringLiteral("no upcoming tournaments shown");
    });
    manyTournaments.prepare = [=](const Scene& s) {
        *before = {tournamentList(s)->sortCount(), upcoming(s)->refreshCount()};
    };
    manyTournaments.memoryBudget = qint64(192) << 20;
    manyTournaments.heavyWork = true;
    QTest::newRow("a list of 20,000 tournaments") << manyTournaments;

    // Updates one frame each, outside a list, every one moving its tournament: a sort of the list
    // and a selection of upcoming tournaments per pass of the event loop, not per frame.
    auto beforeMoves = std::make_shared<Counts>();
    Attack movingTournaments = bounded(InLobby, [](const Scene&) {
        Frames frames;
        pp::tournament_snapshot_list_packet list;
        for (std::int32_t id = 600000; id < 601000; ++id) {
            TournamentSample t;
            t.id = id;
            t.name = "Cup " + std::to_string(id);
            list.snapshots.push_back(t.snapshot());
        }
        frames.push_back(finished_frame(list));
        for (std::int32_t i = 0; i < 10000; ++i)
            frames.push_back(finished_frame(
                pp::tournament_update_packet{600000 + i % 1000, {intParam("START", 1700000000 - i)}, {}}));
        return frames;
    }, [=](const Scene& s, const LogCapture&) {
        const TournamentsLobbyModel* model = tournamentList(s);
        if (!model->hasTournament(600999))
            return QStringLiteral("%1 tournaments listed").arg(model->rowCount());
        if (model->tournament(600999).start != QDateTime::fromSecsSinceEpoch(1700000000 - 9999))
            return QStringLiteral("the last update not taken");
        if (const int sorts = model->sortCount() - beforeMoves->sorts; sorts > 100)
            return QStringLiteral("%1 sorts of the list").arg(sorts);
        const int refreshes = upcoming(s)->refreshCount() - beforeMoves->refreshes;
        return refreshes <= 100 ? QString() : QStringLiteral("%1 selections of upcoming tournaments").arg(refreshes);
    });
    movingTournaments.prepare = [=](const Scene& s) {
        *beforeMoves = {tournamentList(s)->sortCount(), upcoming(s)->refreshCount()};
    };
    movingTournaments.heavyWork = true;
    QTest::newRow("10,000 updates moving tournaments") << movingTournaments;

    // Seats and players: a widget each in the side bar and the table preview.
    QTest::newRow("capacity of the largest 16-bit at the user's table") << refused(Seated, [](const Scene& s) {
        return Frames{finished_frame(pp::table_snapshot_packet{s.tableId, "101/Regular/classic", "Jade", 32767, 4, {}})};
    }, QStringLiteral("^illegal table capacity 32767$"));
    QTest::newRow("capacity of the largest 16-bit in the lobby") << refused(InLobby, [](const Scene&) {
        return Frames{finished_frame(pp::table_snapshot_packet{4242, "101/Regular/classic", "Jade", 32767, 0, {}})};
    }, QStringLiteral("^illegal table capacity 32767$"));
    QTest::newRow("bots beyond the seats") << refused(Seated, [](const Scene& s) {
        return Frames{finished_frame(pp::table_update_packet{s.tableId, 4, {intParam("NUMBER_OF_BOTS", 32767)}, {}})};
    }, QStringLiteral("^illegal bot count 32767$"));
    QTest::newRow("a table preview of 10,000 seats") << refused(InLobby, [](const Scene&) {
        pp::table_query_response_packet answer{4242, 0, {}};
        for (std::int32_t pid = 1; pid <= 10000; ++pid)
            answer.seats.push_back(pp::seat_info_packet{4242, 0, 1, pid, {}, {}});
        return Frames{finished_frame(answer)};
    }, QStringLiteral("^illegal seat count 10000$"));
    QTest::newRow("10,000 players join the table") << refused(Seated, [](const Scene& s) {
        Frames frames;
        for (std::int32_t pid = 50000; pid < 60000; ++pid)
            frames.push_back(finished_frame(pp::notify_join_packet{s.tableId, pid, "stranger", 0}));
        return frames;
    }, QStringLiteral("^illegal player count 5$"));

    // The own hand and the table's tiles: an item each in the table window.
    QTest::newRow("20,000 single draws") << refused(InHand, [](const Scene& s) {
        return times(20000, toTable(s, gp::tile_from_wall{{3}, false}));
    }, QStringLiteral("^illegal hand size \\d+ \\+ 1$"));
    QTest::newRow("one draw of 20,000 tiles") << refused(InHand, [](const Scene& s) {
        return Frames{toTable(s, gp::tiles_from_wall{protocolTiles(20000, 3), false})};
    }, QStringLiteral("^illegal tile count 20000$"));
    QTest::newRow("20,000 discards of a robot") << refused(InHand, [](const Scene& s) {
        return times(20000, toTable(s, gp::tile_discarded{{5}, s.robots.at(0)}));
    }, QStringLiteral("^illegal discard count \\d+ \\+ 1$"));
    QTest::newRow("20,000 kan doras") << refused(InHand, [](const Scene& s) {
        return times(20000, toTable(s, gp::kan_dora{s.tableId, {5}}));
    }, QStringLiteral("^illegal dora count 6$"));
    QTest::newRow("10,000 claim offers") << refused(InHand, [](const Scene& s) {
        const std::vector<gp::meld_suggestion> offers(10000, {gp::meld_type::pong, {5}});
        return Frames{toTable(s, gp::meld_suggestions{offers, {0, 0}})};
    }, QStringLiteral("^illegal offer count 10000$"));

    // Server times at the ends of the 64-bit range: the turn timers draw at most their whole pie.
    const Check timersDraw = [](const Scene& s, const LogCapture&) {
        int drawn = 0;
        for (TimerView* timer : s.window()->findChildren<TimerView*>()) {
            if (!timer->isVisibleTo(s.window()))
                continue;
            timer->grab();
            ++drawn;
        }
        return drawn > 0 ? QString() : QStringLiteral("no turn timer shown");
    };
    const qint64 lowest = std::numeric_limits<qint64>::min();
    const qint64 highest = std::numeric_limits<qint64>::max();
    QTest::newRow("time to act across the whole 64-bit range") << bounded(InHand, [=](const Scene& s) {
        return Frames{toTable(s, gp::player_should_act{s.ownId, {lowest, highest}})};
    }, timersDraw);
    QTest::newRow("time to act a millisecond long at the end of the range") << bounded(InHand, [=](const Scene& s) {
        return Frames{toTable(s, gp::player_should_act{s.ownId, {highest - 1, highest}})};
    }, timersDraw);
    QTest::newRow("a robot's second to act a year ahead") << bounded(InHand, [](const Scene& s) {
        const qint64 ahead = QDateTime::currentMSecsSinceEpoch() + qint64(365) * 24 * 3600 * 1000;
        return Frames{toTable(s, gp::player_should_act{s.robots.at(1), {ahead, ahead + 1000}})};
    }, timersDraw);

    // Parameters of the wrong kind: logged and skipped, never a box (every critical line is one).
    const Check loggedWithoutBox = [](const Scene&, const LogCapture& log) {
        if (!log.texts(QtCriticalMsg).isEmpty())
            return QStringLiteral("critical lines: %1").arg(log.texts(QtCriticalMsg).join(QLatin1Char('\n')));
        return log.contains(QStringLiteral("bad param: \"BET\" type:1")) ? QString()
                                                                          : QStringLiteral("the bad parameter not logged");
    };
    QTest::newRow("100 table parameters of the wrong kind") << bounded(Seated, [](const Scene& s) {
        const std::vector<pp::param> params(100, textParam("BET", "lots"));
        return Frames{finished_frame(pp::table_update_packet{s.tableId, 4, params, {}})};
    }, loggedWithoutBox);
    QTest::newRow("tournament parameters of the wrong kind") << bounded(InLobby, [](const Scene&) {
        std::vector<pp::param> params(100, intParam("NAME", 1));
        params.push_back(textParam("BET", "lots"));
        return Frames{finished_frame(pp::tournament_snapshot_packet{77, "102/mtt", params})};
    }, loggedWithoutBox);

    // The score board lists the players of the hand, not whoever the server names.
    QTest::newRow("500 strangers on the score board") << bounded(InHand, [](const Scene& s) {
        gp::end_hand end{1, {}, {}, {}, 1, false, 0};
        for (std::int32_t pid = 70000; pid < 70500; ++pid)
            end.scores.push_back(scoreOf(pid, true));
        end.scores.push_back(scoreOf(s.ownId, true));
        for (const qint32 robot : s.robots)
            end.scores.push_back(scoreOf(robot));
        return Frames{toTable(s, end)};
    }, [](const Scene& s, const LogCapture&) {
        std::set<QString> atTable;
        for (const auto& [id, player] : s.model()->players())
            atTable.insert(player.name());
        auto* board = s.window()->findChild<ScoreBoard*>();
        std::set<QString> shown;
        for (int column = 1; column <= 4; ++column)
            shown.insert(board->findChild<QLabel*>(QStringLiteral("name%1").arg(column))->text());
        return shown == atTable ? QString() : QStringLiteral("the board shows others than the table's players");
    });
    // A well-formed board of 10,000 players of whom four sit at the table: the strangers' scores are
    // dropped unread, and none of their names is asked of the server.
    Attack strangers = bounded(InHand, [](const Scene& s) {
        gp::end_hand end{1, {}, {}, {}, 1, false, 0};
        end.scores.push_back(scoreOf(s.ownId, true));
        for (const qint32 robot : s.robots)
            end.scores.push_back(scoreOf(robot));
        for (std::int32_t pid = 200000; pid < 209996; ++pid)
            end.scores.push_back(scoreOf(pid));
        return Frames{toTable(s, end)};
    }, [](const Scene& s, const LogCapture&) {
        const auto& frames = s.client.server.receivedFrames();
        const auto queries = std::count_if(frames.begin(), frames.end(), [](const message_t& frame) {
            return !frame.empty() && frame.front() == pp::player_query_packet::class_id;
        });
        if (queries != 0)
            return QStringLiteral("%1 name queries sent").arg(queries);
        return s.window()->findChild<ScoreBoard*>()->isVisible() ? QString() : QStringLiteral("no score board shown");
    });
    strangers.prepare = [](const Scene& s) { s.client.server.clearReceivedFrames(); };
    QTest::newRow("a score board of 10,000 players, 4 at the table") << strangers;
    QTest::newRow("a score of 1,000 tile groups") << refused(InHand, [](const Scene& s) {
        gp::end_hand end{1, {scoreOf(s.ownId, true)}, {}, {}, 1, false, 0};
        end.scores[0].tile_groups.assign(1000, gp::tile_group{0, protocolTiles(4, 5)});
        return Frames{toTable(s, end)};
    }, QStringLiteral("^illegal tile group count 1000$"));
    // Boxes: a notice and an invitation prompt each, stacked over the window.
    QTest::newRow("10,000 system messages") << bounded(InLobby, [](const Scene&) {
        return each(1, 10000, [](std::int32_t n) {
            return finished_frame(pp::system_message_packet{1, 2, "notice " + std::to_string(n), {}});
        });
    }, [](const Scene& s, const LogCapture&) {
        const auto boxes = boxesOfTitle(s, QStringLiteral("System message"));
        if (boxes.size() != 1)
            return QStringLiteral("%1 notice boxes").arg(boxes.size());
        return messageText(boxes.first()).endsWith(QStringLiteral("notice 10000")) ? QString()
                                                                                    : QStringLiteral("not the newest notice");
    });
    const auto fewPrompts = [](const Scene& s, const LogCapture& log) {
        const int prompts = static_cast<int>(boxesOfTitle(s, QStringLiteral("Table invitation")).size());
        if (prompts > 3)
            return QStringLiteral("%1 invitation prompts").arg(prompts);
        return log.contains(QStringLiteral("dropped")) ? QString() : QStringLiteral("no dropped invitation logged");
    };
    QTest::newRow("10,000 invitations from 500 named players") << bounded(InLobby, [](const Scene& s) {
        const qint32 table = s.client.service.lobbyTables().front().table_id;
        Frames frames = each(80000, 500, [](std::int32_t pid) {
            return finished_frame(pp::player_info_packet{pid, "guest " + std::to_string(pid), {}});
        });
        for (Frame& invitation : each(0, 10000, [table](std::int32_t n) {
                 return finished_frame(pp::notify_invited_packet{80000 + n % 500, {}, table, 0});
             }))
            frames.push_back(std::move(invitation));
        return frames;
    }, fewPrompts);
    QTest::newRow("10,000 invitations from players without names") << bounded(InLobby, [](const Scene& s) {
        const qint32 table = s.client.service.lobbyTables().front().table_id;
        return each(90000, 10000, [table](std::int32_t pid) {
            return finished_frame(pp::notify_invited_packet{pid, {}, table, 0});
        });
    }, fewPrompts);

    // Answers to joins, watches and leaves the user never asked for: logged and dropped, never a box.
    const auto unasked = [](const QString& title, std::function<Frame(std::int32_t)> answer) {
        return bounded(InLobby, [answer](const Scene& s) {
            const auto& tables = s.client.service.lobbyTables();
            return each(0, 10000, [&](std::int32_t n) { return answer(tables[std::size_t(n) % tables.size()].table_id); });
        }, [title](const Scene& s, const LogCapture& log) {
            if (const auto boxes = boxesOfTitle(s, title); !boxes.isEmpty())
                return QStringLiteral("%1 boxes titled %2").arg(boxes.size()).arg(title);
            if (!openBoxes(s.client.window.get()).isEmpty())
                return QStringLiteral("a box titled %1").arg(openBoxes(s.client.window.get()).first()->windowTitle());
            return log.contains(QStringLiteral("no such request pending")) ? QString()
                                                                            : QStringLiteral("no dropped answer logged");
        });
    };
    QTest::newRow("10,000 join refusals never asked") << unasked(QStringLiteral("Join Failed"), [](std::int32_t table) {
        return finished_frame(pp::join_response_packet{table, 0, 1, 3});
    });
    QTest::newRow("10,000 watch answers 'already seated' never asked")
        << unasked(QStringLiteral("Rejoin Table"),
                   [](std::int32_t table) { return finished_frame(pp::watch_response_packet{table, 3}); });
    QTest::newRow("10,000 watch refusals never asked") << unasked(QStringLiteral("Watch Failed"), [](std::int32_t table) {
        return finished_frame(pp::watch_response_packet{table, 1});
    });
    QTest::newRow("10,000 leave refusals never asked") << unasked(QStringLiteral("Leave Failed"), [](std::int32_t table) {
        return finished_frame(pp::leave_response_packet{table, 1, 0});
    });

    // Tables reported at login, each asked about when its snapshot comes: one box of each kind at a
    // time, the next after its answer. (The tables lie outside the lobby's lists, which other rows load.)
    Attack reported = bounded(InLobby, [](const Scene&) {
        const auto snapshot = [](std::int32_t id) {
            return pp::table_snapshot_packet{id, "101/Elsewhere", "T", 4, 4, {}};
        };
        Frames frames = each(300000, 10000, [&](std::int32_t id) {
            return finished_frame(pp::notify_seated_packet{id, 1, -1, snapshot(id)});
        });
        for (Frame& watching : each(310000, 10000, [](std::int32_t id) {
                 return finished_frame(pp::notify_watching_packet{id});
             }))
            frames.push_back(std::move(watching));
        pp::table_snapshot_list_packet list;
        for (std::int32_t id = 300000; id < 320000; ++id)
            list.snapshots.push_back(snapshot(id));
        frames.push_back(finished_frame(list));
        return frames;
    }, [](const Scene& s, const LogCapture&) {
        QWidget* window = s.client.window.get();
        // One question shows at a time, the other waiting its turn; each answer asks about the next table of its kind,
        // which comes in its turn, a beat after the one shown before it is answered.
        const std::pair<QString, std::int32_t> expected[] = {{QStringLiteral("Rejoin Table"), 300000},
                                                             {QStringLiteral("Watch Table"), 310000},
                                                             {QStringLiteral("Rejoin Table"), 300001},
                                                             {QStringLiteral("Watch Table"), 310001}};
        for (const auto& [title, table] : expected) {
            const auto shown = openBoxes(window);
            if (shown.size() != 1)
                return QStringLiteral("%1 boxes show").arg(shown.size());
            if (shown.first()->windowTitle() != title
                || !messageText(shown.first()).endsWith(QStringLiteral("table %1?").arg(table)))
                return QStringLiteral("%1 about table %2 asks instead: %3").arg(title).arg(table).arg(messageText(shown.first()));
            const QPointer<ModelessMsgBox::MsgBox> answered = shown.first();
            answered->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::No)->click();
            static_cast<void>(mahjong::test::waitFor([&] { return !answered; }, 1000));
            s.client.keyClock.advance(1000);
        }
        const auto all = window->findChildren<ModelessMsgBox::MsgBox*>();
        return all.size() == 2 ? QString() : QStringLiteral("%1 boxes made").arg(all.size());
    });
    reported.memoryBudget = qint64(50) << 20;
    reported.heapBudget = true;
    // Reading 30,000 well-formed snapshots and notices is honest work; the boxes are the bound.
    reported.heavyWork = true;
    QTest::newRow("10,000 tables seated at and 10,000 watched, reported at login") << reported;

    // Seats at 2,000 tournament tables reported at login, each with its table and its join answered
    // at once: a handful are joined and get their pages, the others wait, asking for nothing, and make
    // one line and one notice.
    // (Unbounded, these pages took minutes; more seats would only add the honest work of reading them.)
    Attack seats = bounded(InLobby, [](const Scene&) {
        const auto snapshot = [](std::int32_t id) {
            return pp::table_snapshot_packet{id, "101/mtt/3", "Cup table", 4, 4,
                                             {intParam("RULESET", 2), intParam("GAME_TYPE", 1), intParam("MTT_ID", 3)}};
        };
        Frames frames = each(400000, 2000, [&](std::int32_t id) {
            return finished_frame(pp::notify_seated_packet{id, 1, 3, snapshot(id)});
        });
        // The first table came before the seat subscribed its tournament's tables: listed again.
        frames.push_back(finished_frame(snapshot(400000)));
        for (Frame& joined : each(400000, 2000, [](std::int32_t id) {
                 return finished_frame(pp::join_response_packet{id, 1, 0, 0});
             }))
            frames.push_back(std::move(joined));
        return frames;
    }, [](const Scene& s, const LogCapture& log) {
        const auto& frames = s.client.server.receivedFrames();
        const auto joins = std::count_if(frames.begin(), frames.end(), [](const message_t& frame) {
            return !frame.empty() && frame.front() == pp::join_table_packet::class_id;
        });
        const qsizetype cap = GameController::maxTournamentTables;
        if (joins != cap)
            return QStringLiteral("%1 joins asked").arg(joins);
        if (const auto pages = s.client.window->findChildren<GameWindow*>().size(); pages != cap)
            return QStringLiteral("%1 table pages").arg(pages);
        const auto waiting = log.texts(QtInfoMsg).filter(QStringLiteral("tournament seats wait")).size();
        if (waiting != 1)
            return QStringLiteral("%1 lines about waiting seats").arg(waiting);
        const auto notices = boxesOfTitle(s, QStringLiteral("Tournament tables"));
        if (notices.size() != 1)
            return QStringLiteral("%1 notices of waiting seats").arg(notices.size());
        const QString told = QStringLiteral("%1 more").arg(QLocale().toString(2000 - cap));
        return messageText(notices.first()).contains(told) ? QString() : messageText(notices.first());
    });
    seats.prepare = [](const Scene& s) { s.client.server.clearReceivedFrames(); };
    seats.heapBudget = true;
    QTest::newRow("2,000 tournament seats reported at login, each join answered") << seats;

    // Page addresses of scripts, local files and inline documents for every page the server names.
    Attack pages = bounded(InLobby, [](const Scene&) { return Frames{}; }, [](const Scene& s, const LogCapture& log) {
        const auto refusals = [&] {
            return log.texts(QtWarningMsg).filter(QRegularExpression(QStringLiteral("address refused|not opening a page"))).size();
        };
        if (!mahjong::test::waitFor([&] { return refusals() >= 4; }, 10000))
            return QStringLiteral("%1 addresses refused").arg(refusals());
        for (EmbeddedWebPage* page : s.client.window->findChildren<EmbeddedWebPage*>()) {
            const QString scheme = page->webView()->url().scheme();
            if (scheme == QLatin1String("javascript") || scheme == QLatin1String("file") || scheme == QLatin1String("data"))
                return QStringLiteral("%1 shows %2").arg(page->objectName(), page->webView()->url().toString());
        }
        for (EmbeddedBrowser* browser : s.client.window->findChildren<EmbeddedBrowser*>())
            if (!browser->isHidden())
                return QStringLiteral("an account browser opened");
        return QString();
    });
    pages.prepare = [](const Scene& s) {
        s.client.service.setWebPage(WebPageRequest::WELCOME, QStringLiteral("javascript:client.displayTab('friends')"));
        s.client.service.setWebPage(WebPageRequest::HOWTO, QStringLiteral("file:///etc/passwd"));
        s.client.service.setWebPage(WebPageRequest::LOGIN_SCREEN,
                                    QStringLiteral("data:text/html,<script>client.displayTab('friends')</script>"));
        s.client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("javascript:client.displayTab('friends')"));
        // A change of language asks for the window's pages again.
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(s.client.window.get(), &languageChange);
        s.client.window->onDeposit();
    };
    QTest::newRow("page addresses of scripts, files and inline documents") << pages;
}

void TestHostileServer::attack()
{
    QFETCH(Attack, attack);

    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Client client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(logInToLobby(client));
    Scene scene{client, -1, LocalGameService::firstPlayerId, {}};
    if (attack.stand != Attack::InLobby) {
        const auto& tables = client.service.lobbyTables();
        const auto classic = std::find_if(tables.begin(), tables.end(), [&](const pp::table_snapshot_packet& t) {
            return t.seated < t.capacity
                   && client.window->findChild<LobbyController*>()->tableModel()->tableInfo(t.table_id).ruleset
                          == Ruleset::Classic;
        });
        QVERIFY(classic != tables.end());
        scene.tableId = joinRobotTable(client, classic->table_id);
        QVERIFY(scene.tableId > 0);
        QVERIFY(mahjong::test::waitFor([&] { return scene.model()->players().size() == 4; }, settleMs));
        for (const demo_players::Robot& robot : client.service.robotTable(scene.tableId)->settings().robots)
            scene.robots.push_back(robot.id);
        // The robots get ready one step after another, then the hand is dealt; nobody acts after it.
        if (attack.stand == Attack::InHand)
            QVERIFY(dealHand(client, serviceClock, scene.tableId));
    }
    QVERIFY(syncWithServer(client));

    QByteArray bytes;
    for (const Frame& frame : attack.frames(scene))
        bytes.append(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));

    LogCapture log;
    const qint64 before = residentBytes();
    const qint64 allocatedBefore = allocatedBytes();
    QElapsedTimer elapsed;
    qint64 answeredMs = -1;
    QString refusedWith;
    if (!attack.refusal.isEmpty()) {
        onNextModal([&](QWidget* modal) {
            answeredMs = elapsed.elapsed();
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                refusedWith = box->text();
            modal->close();
        });
    }
    elapsed.start();
    if (attack.prepare)
        attack.prepare(scene);
    if (!bytes.isEmpty())
        client.server.sendRaw(bytes);
    if (!attack.refusal.isEmpty()) {
        QVERIFY2(mahjong::test::waitFor([&] { return !client.ui.exitCodes.isEmpty(); }, giveUpMs), "no refusal");
        QVERIFY2(QRegularExpression(attack.refusal).match(refusedWith).hasMatch(), qPrintable(refusedWith));
        QCOMPARE(client.ui.exitCodes, QList<int>{1});
    } else {
        const int pongs = client.service.pongs();
        client.service.ping();
        QVERIFY2(mahjong::test::waitFor([&] { return client.service.pongs() > pongs; }, giveUpMs), "no answer to the ping");
        answeredMs = elapsed.elapsed();
        QVERIFY2(client.ui.exitCodes.isEmpty(), "the session ended");
        const QString failure = attack.bound(scene, log);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    const int allowedMs = attack.heavyWork ? heavyAnswerMs : answerMs;
    QVERIFY2(answeredMs >= 0 && answeredMs <= allowedMs, qPrintable(QStringLiteral("answered after %1 ms").arg(answeredMs)));
    const qint64 grown = residentBytes() - before;
    qInfo().noquote() << QStringLiteral("answered after %1 ms, grew by %2 kB").arg(answeredMs).arg(grown >> 10);
    const qint64 allowedBytes =
        attack.heavyWork || attack.heapBudget ? attack.memoryBudget + sanitizerQuarantine : attack.memoryBudget;
    QVERIFY2(grown <= allowedBytes, qPrintable(QStringLiteral("grew by %1 MB").arg(grown >> 20)));
    if (attack.heapBudget) {
        const qint64 kept = allocatedBytes() - allocatedBefore;
        QVERIFY2(kept <= attack.memoryBudget, qPrintable(QStringLiteral("keeps %1 MB more heap").arg(kept >> 20)));
    }
}

int main(int argc, char** argv)
{
    // The main window's pages are web views.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestHostileServer>(argc, argv);
}
#include "tst_hostile_server.moc"
