// The names of the table records' states, events, outcomes and words, and the listing of every cell of the
// table that docs/table_records.md holds.
#include "game_controller/table_records.h"

#include <QStringList>

#include <iterator>
#include <map>
#include <vector>

namespace {

// Turns the rule table of TableRecords into a Markdown document and gives its enum values
// printable names. The arrays run parallel to the enums, so an enumerator's number is its index
// here and also its bit in a rule's sets. listing() takes each state against each event, gathers
// the matching rules in their order, has describe() put their conditions into words, and writes
// events with equal text as one group. Nothing here changes between calls: the output depends only
// on rules() and on these arrays.
constexpr const char* stateNames[] = {
    "None", "JoinSent", "RejoinSent", "WatchSent", "Opening", "Seated", "Watching", "Leaving", "Unwatching",
    "GivenUp", "Left", "ReportedSeat", "ReportedWatch", "SeatQuestion", "WatchQuestion", "AwaitingSeat",
    "RemovedSeat", "SeatPending", "SeatJoinSent", "Finished"};
// The array's length comes from its initialiser, so a state added without a name stops the build.
// Only the count is checked: two names in the wrong order would compile and mislabel both states.
static_assert(std::size(stateNames) == TableRecords::stateCount);

// Same order as stateNames: listing() prints both entries at one index, the name as the heading
// and the text below it. The listing adds the full stop, so the entries carry none.
constexpr const char* stateTexts[] = {
    "no record",
    "his join is under way (a page's Join too: its model stays)",
    "the join of his Yes to the question about his seat is under way",
    "a watch is under way: his, or the client's own after a kick",
    "his join succeeded at a table not known: its frames wait for its snapshot",
    "he holds a seat: its page, its model followed without page, or neither (a seat given up)",
    "he watches: its page",
    "a leave is under way",
    "an unwatch is under way",
    "a seat given up before the link closed or the client quit: its login's report awaited",
    "the client is done with the table for the session: left, unwatched, or declined",
    "a seat reported (at login, or unasked): waits for its snapshot, or asks from its own",
    "a watch the login reported: waits for a snapshot",
    "he is asked whether to rejoin his seat, or waits his turn to be",
    "he is asked whether to watch on, or waits his turn to be",
    "events show him seated, or a tournament's join came unasked: its seat notice awaited",
    "he closed the page of a removed table while seated: asked should it play on",
    "a tournament seat not joined yet: its table unknown, or no place free",
    "a tournament seat's join is under way",
    "the table's tournament is over: its page stays for its scores"};
static_assert(std::size(stateTexts) == TableRecords::stateCount);

// The position is also the bit tested in a rule's events: Early is bit 0, Leave is bit 33. With 49
// events the set needs more than 32 bits.
constexpr const char* eventNames[] = {
    "Early", "Other", "NoGame", "NoHand", "Move", "NewGame", "HandStart", "Ready", "HandEnd", "GameEnd", "RoundEnd",
    "Snapshot", "Removed", "Kicked", "KickedToWatch", "RoundOver", "Joined", "JoinedUnasked", "Watched",
    "WatchedUnasked", "LeaveDone", "UnwatchDone", "JoinRefused", "WatchRefused", "AlreadySeated", "LeaveRefused",
    "UnwatchRefused", "SeatReported", "WatchReported", "SeatNotice", "PickedUp", "Join", "Watch", "Leave",
    "KickOk", "RemovalOk", "ScoresClosed", "Yes", "No", "WatchYes", "WatchNo", "Play", "LeaveNow", "Read", "TimeOut",
    "Turn", "TournamentOver", "LoginDone", "LinkClosed"};
static_assert(std::size(eventNames) == TableRecords::eventCount);

constexpr const char* outcomeNames[] = {
    "Keep", "Await", "Request", "Open", "Hold", "OpenHeld", "UndoWatch", "Refused", "RefusedPage", "Reask", "Tell",
    "Ask", "Report", "ReportWatch", "Queue", "QueueWatch", "Countdown", "Rejoin", "RejoinSeat", "Rewatch",
    "LeaveSoon", "LeaveNow", "GiveUp", "HeldGivenUp", "Resume", "NewGame", "Crossed", "Remember", "AwaitReport",
    "Decline", "Unwatch", "UnwatchGiveUp", "LeaveUnasked", "LeaveAside", "RetryUnasked", "AwaitNotice",
    "UnwatchUnasked", "UnwatchAside", "Out", "FollowSeat", "ClosePage", "CloseModel", "UnwatchAsked", "Close",
    "SeatRemoved", "UnwatchClose", "UnwatchScores", "ShowRemoval", "ShowKick", "ShowKickWatch", "SeatJoin",
    "SeatHold", "SeatQueue", "Adopt", "OpenSeat", "FollowQueued", "SeatUnknown", "SeatRef", "SeatRefOpen", "PlaceUp",
    "OpenTurn", "Twice", "Watcher", "RoundOut", "Finish", "RetryLeave"};
static_assert(std::size(outcomeNames) == TableRecords::outcomeCount);

// Printed after the outcome's name and a colon, as in "Keep: nothing", so the order must follow
// outcomeNames. A pipe character may be used in a text, since listing() escapes it.
constexpr const char* outcomeTexts[] = {
    "nothing",
    "AwaitingSeat, waiting for the seat notice",
    "the request: JoinSent or WatchSent, keeping the row he saw",
    "the page opens from the row (again: told again); Seated or Watching",
    "Opening: the table's frames held, its snapshot asked",
    "its page opens, the frames held replayed",
    "unwatched (Left), told",
    "the refusal told: the record goes",
    "told on the page: Watching again",
    "the refusal told: asked again in turn",
    "the refusal told",
    "SeatQuestion, asked at once",
    "ReportedSeat: asked after a snapshot or a wait; no row: its snapshot asked",
    "ReportedWatch: asked after a snapshot; none in time: unwatched",
    "SeatQuestion, asked in turn once the frame is read",
    "WatchQuestion, asked in turn once the frame is read",
    "the open question tells when the new game's buy-in is held, or that it was",
    "a join: RejoinSent",
    "a tournament's seat, as its seat notice: SeatJoinSent",
    "a watch: WatchSent",
    "judged once the frames received are read",
    "leave: Leaving (a page stays until the answer)",
    "Seated, given up: its page closes, its model follows the game; judged once the frames are read",
    "Seated, given up: told that it is left once no game runs",
    "Seated, given up: judged once the frames are read",
    "told that a new game began (its buy-in held) before the seat could be left; Seated",
    "noted: told with the leave's answer",
    "GivenUp: its model closed, phase unknown",
    "GivenUp waits for the login's report",
    "Left: the tournament's seat kept, its events dropped",
    "unwatch: Unwatching (a page stays until the answer)",
    "unwatch: Left",
    "leave: Leaving",
    "leave, the record staying as it is",
    "the refusal told; SeatQuestion, asked in turn",
    "AwaitingSeat, its notice awaited",
    "unwatch: Unwatching",
    "unwatch, the record staying as it is",
    "page and model close: Left (a new game crossed told)",
    "Seated, the page closing",
    "the page closes; the model follows the game",
    "page and model close; the record stays",
    "unwatch, page and model close; the question stays",
    "page, model and record go",
    "page and model close: RemovedSeat",
    "unwatch, page and model close: Unwatching",
    "unwatch, the page closing: Unwatching",
    "the page shows the removal",
    "the page shows the kick: Watching",
    "the page shows the kick; the client watches on: WatchSent",
    "the seat's join goes: SeatJoinSent, a place taken",
    "SeatPending, a place held while its table is not known",
    "SeatPending, queued for a place",
    "the join under way answers the seat: SeatJoinSent",
    "Seated, its page in its place",
    "Seated, followed without page, queued for a place",
    "SeatPending, opens with its snapshot",
    "told as the client's own: the record goes",
    "Seated, its page told",
    "holds no place any more",
    "its page opens",
    "a line, once a table",
    "Watching",
    "unwatch: Unwatching, the page staying for the scores",
    "Finished: the page stays for the scores",
    "Seated, told (on the page when open), tried again once no game runs"};
// Also catches a forgotten comma: the compiler would join the two neighbouring literals into one
// entry, and the count would fall short.
static_assert(std::size(outcomeTexts) == TableRecords::outcomeCount);

// Used in two ways: name() indexes it with a single word, while describe() reads it against a set
// of bits, where Unsaid is bit 0 and Tournament bit 3.
constexpr const char* wordNames[] = {"Unsaid", "Wants", "GaveUp", "Tournament"};
static_assert(std::size(wordNames) == TableRecords::wordCount);
constexpr const char* phaseNames[] = {"Unknown", "InPlay", "BetweenHands", "BetweenGames", "RoundEnded"};
static_assert(std::size(phaseNames) == TableRecords::phaseCount);
// No assertion ties this array or openNames to an enum, so a value added there needs its name
// added here by hand. anyOf() looks at no more bits than there are names, and a bit beyond them
// would drop out of the text without notice.
constexpr const char* kindNames[] = {"Unknown", "Regular", "Tournament"};
constexpr const char* openNames[] = {"nothing", "model", "page"};

// The values a set of bits takes, joined with " or ".
template<std::size_t N>
QString anyOf(quint8 bits, const char* const (&names)[N])
{
    QStringList values;
    // Shifting binds tighter than the bitwise and, so this tests bit k. With bits 6 and
    // phaseNames, bits 1 and 2 are set and the result is "InPlay or BetweenHands".
    for (std::size_t k = 0; k < N; ++k)
        if (bits >> k & 1)
            values << QLatin1String(names[k]);
    return values.join(QStringLiteral(" or "));
}

// A yes-or-no fact is a set of two bits: bit 0 admits false, bit 1 admits true. So 2 demands true
// and 1 demands false, while 3 admits both and, like 0, gives an empty string that describe()
// leaves out.
QString flag(quint8 bits, const char* whenTrue, const char* whenFalse)
{
    return bits == 2 ? QLatin1String(whenTrue) : bits == 1 ? QLatin1String(whenFalse) : QString();
}

// The facts a rule asks for, in words; empty for none.
QString describe(const TableRecords::When& when)
{
    // A default When is the measure for "asks nothing": a set equal to its default puts no words
    // in the listing, and only a narrowed one is spelled out.
    const TableRecords::When all;
    QStringList facts;
    if (when.words != all.words)
        facts << QStringLiteral("word %1").arg(anyOf(when.words, wordNames));
    if (when.phases != all.phases)
        facts << QStringLiteral("phase %1").arg(anyOf(when.phases, phaseNames));
    if (when.kinds != all.kinds)
        facts << QStringLiteral("kind %1").arg(anyOf(when.kinds, kindNames));
    if (when.opens != all.opens)
        facts << QStringLiteral("open %1").arg(anyOf(when.opens, openNames));
    // The braced list lives until the loop ends, so holding its strings by reference is sound.
    // Their order here is the order of the facts in the listing.
    for (const QString& f :
         {flag(when.row, "row known", "no row"), flag(when.box, "box open", "no box open"),
          flag(when.place, "a place free", "no place free"), flag(when.gone, "removed by the lobby", "not removed"),
          flag(when.queued, "queued for a place", "not queued"), flag(when.due, "waiting", "not waiting"),
          flag(when.shown, "shows him seated", "shows him not"),
          flag(when.forJoin, "the watch went for his Join", "the watch did not go for his Join")})
        if (!f.isEmpty())
            facts << f;
    // The commas mean that the facts must hold together, while " or " inside one fact offers
    // alternatives. Words 2 and row 2, with nothing else asked, give "word Wants, row known".
    return facts.join(QStringLiteral(", "));
}

// A bare pipe would end the cell in a Markdown table and shift the columns after it, so "a|b"
// becomes "a\|b". The text is taken by value because replace() changes it in place.
QString escaped(QString text)
{
    return text.replace(QLatin1Char('|'), QStringLiteral("\\|"));
}

} // namespace

// The index is not checked, so the state must be a real one, below stateCount. The pointer is to a
// string literal: it stays valid for the whole run and must not be freed.
const char* TableRecords::name(State state)
{
    return stateNames[std::size_t(state)];
}

const char* TableRecords::name(Event event)
{
    return eventNames[std::size_t(event)];
}

const char* TableRecords::name(Outcome outcome)
{
    return outcomeNames[std::size_t(outcome)];
}

const char* TableRecords::name(Word word)
{
    return wordNames[std::size_t(word)];
}

// Builds the whole document in memory, one section for each state. The same rules give the same
// text, which a comparison with the stored document relies on: after a change to a rule, a name, a
// text or the wording below, that document has to be generated again.
QString TableRecords::listing()
{
    const std::span<const Rule> all = rules();
    QString out;
    out += QStringLiteral(
        "# The table records' cells\n\n"
        "Generated from `src/game_controller/table_records.cpp` by `tools/table_records_listing` "
        "(`build/test/tools/table_records_listing > docs/table_records.md`); `tst_table_listing` checks that it "
        "matches the table.\n\n"
        "Every state of a table's record against every event, with the outcome the game controller carries out and, "
        "for nothing done, why. Where a cell depends on the player's word on the seat or on a fact the client knows "
        "of the table, its lines are tried in order and the first whose facts hold decides. Events whose lines are "
        "the same share a row. \"cannot come about\" marks a cell no event of the client brings to that state.\n\n"
        "The word: Unsaid (he said nothing of a seat there), Wants (Join, Yes, Play), GaveUp (Leave, No, Leave Now), "
        "Tournament (a tournament's seat). The phase is the one after the event's frame.\n");
    // The header has four columns, but the lines gathered below hold only facts, outcome and why.
    // The events column is put in front at the end, once it is known which events share the lines.
    for (std::size_t s = 0; s < stateCount; ++s) {
        out += QStringLiteral("\n## %1\n\n%2.\n\n| events | facts | outcome | why |\n|---|---|---|---|\n")
                   .arg(QLatin1String(stateNames[s]), QLatin1String(stateTexts[s]));
        // The lines of each event, and the events that share them, in the order of the events.
        std::vector<std::pair<QString, QStringList>> groups;
        // Finds a group by its text. The groups themselves stay in the vector because the map
        // would sort them by text, and an index is kept because growing the vector may move its
        // elements.
        std::map<QString, std::size_t> byLines;
        for (std::size_t e = 0; e < eventCount; ++e) {
            QString lines;
            bool first = true;
            for (std::size_t k = 0; k < all.size(); ++k) {
                const Rule& rule = all[k];
                // A rule belongs to this cell only if both its sets contain it: for Seated and
                // Leave, bit 5 of states and bit 33 of events.
                if (!(rule.states >> s & 1) || !(rule.events >> e & 1))
                    continue;
                const QString facts = describe(rule.when);
                // A rule marked Never shows the fixed phrase in place of its outcome, but its
                // facts and its reason are still printed.
                const QString outcome = rule.reach == Reach::Never
                                            ? QStringLiteral("cannot come about")
                                            : QStringLiteral("%1: %2").arg(QLatin1String(outcomeNames[int(rule.outcome)]),
                                                                           QLatin1String(outcomeTexts[int(rule.outcome)]));
                // A rule without facts reads "always" when it is the cell's first line and
                // "otherwise" after others, since it then takes what they left. A rule with no
                // reason gets an empty last cell.
                lines += QStringLiteral("| %1 | %2 | %3 |\n")
                             .arg(facts.isEmpty() ? (first ? QStringLiteral("always") : QStringLiteral("otherwise"))
                                                  : escaped(facts),
                                  escaped(outcome), rule.why ? escaped(QLatin1String(rule.why)) : QString());
                first = false;
                // A rule that asks nothing always holds, and the first that holds decides, so
                // later rules could never be reached for this cell. Stopping here keeps them out
                // of the listing.
                if (rule.when == When{})
                    break;
            }
            // The size before the insertion is the index a new group will get; for known text
            // nothing is inserted and the old index comes back. If events 0 and 1 have equal lines
            // and event 2 differs, the groups are "Early, Other" and "NoGame".
            const auto [it, added] = byLines.try_emplace(lines, groups.size());
            if (added)
                groups.emplace_back(lines, QStringList());
            groups[it->second].second << QLatin1String(eventNames[e]);
        }
        for (const auto& [lines, events] : groups) {
            const QString names = events.join(QStringLiteral(", "));
            // The events name the group's first line; the others continue it.
            bool first = true;
            // Each line ends in a line break, so splitting leaves an empty last piece that must be
            // skipped. An event that no rule matches has empty text and so gets no row.
            for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                // The line already begins with a pipe, which closes the events cell. Both
                // arguments go in at one call, so a percent sign and digit within a name or line
                // is not taken for a placeholder.
                out += QStringLiteral("| %1 %2\n").arg(first ? names : QString(), line);
                first = false;
            }
        }
    }
    return out;
}
