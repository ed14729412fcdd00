/*
 * Answers a FakeWebHost's requests with pages built afresh each time from the LocalGameService's
 * balance, user and ledger. The constructor wires both sides: it registers a handler for each path
 * on the host and gives the service the addresses that lead to those paths. A page passes from its
 * handler through page() or loginFormPage() into framedPage(), which ends in htmlResponse(). Money
 * changes only in deposit(), which redirects to accountPage() to show the result. Nothing is kept
 * here between requests: the service holds all the state.
 */
#include "local_web_pages.h"

#include "local_game_service.h"

#include <QLocale>

#include <array>

namespace {

// The client's web-page numbers that these pages answer.
constexpr int accountPageNumber = 1, createAccountPageNumber = 2, supportPageNumber = 5, helpPageNumber = 6,
              resetPasswordPageNumber = 11;
// These three numbers share one address: the constructor maps each of them to the rules page.
constexpr std::array rulesPageNumbers{7, 8, 9};

// Amounts the deposit page offers, in cents.
constexpr std::array<std::int64_t, 3> depositAmounts{1000, 2000, 5000};

// Turns cents into dollar text, leaving out the cents when they are zero: 1000 gives "$10", 1205
// gives "$12.05" and -250 gives "-$2.50".
QString money(std::int64_t cents)
{
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    // The sign is split off first because the remainder of a negative number is negative in C++:
    // -250 % 100 is -50, which would put a second minus after the point.
    const std::int64_t amount = cents < 0 ? -cents : cents;
    if (amount % 100 == 0)
        return QStringLiteral("%1$%2").arg(sign).arg(amount / 100);
    // The cents are padded with a zero to two digits, so that 1205 does not read as "$12.5".
    return QStringLiteral("%1$%2.%3").arg(sign).arg(amount / 100).arg(amount % 100, 2, 10, QLatin1Char('0'));
}

// Shared by the framed pages and by the bare refusals in deposit(). The html goes out as it is, so
// whoever builds it must have escaped the variable text in it.
FakeWebHost::Response htmlResponse(int status, const QByteArray& reason, const QString& html)
{
    FakeWebHost::Response response;
    response.status = status;
    response.reason = reason;
    // The pages show a balance that changes between requests, so the browser must not keep a copy
    // and show an old figure.
    response.headers = {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}};
    response.body = html.toUtf8();
    return response;
}

// A link to an account page: through the client's page object where there is one (the client then
// asks its server for the page, as its own account menu does), else as a plain link.
QString accountLink(const char* pathElement, const char* redirectName, const char* text)
{
    // The placeholders take the redirect name first and the path element second, the reverse of
    // the parameter order. The onclick result decides which one counts: false cancels the link,
    // true lets the browser follow the href.
    return QStringLiteral(R"html(<a href="/account?clientRedirectPage=%1" onclick="return accountPage('%2')">%3</a>)html")
        .arg(QLatin1String(redirectName), QLatin1String(pathElement), QLatin1String(text));
}

const QString style = QStringLiteral(R"html(
body { margin: 0; padding: 14px 22px; background: #173127; color: #f1ead2; font: 14px sans-serif; }
.demo { background: #f3d77a; color: #2b2100; padding: 6px 10px; border-radius: 4px; font-weight: bold; }
h1 { color: #ffe9a8; font-size: 22px; margin: 14px 0 8px; }
a { color: #ffd97a; }
.links { margin-top: 18px; border-top: 1px solid #3f6b58; padding-top: 8px; }
.balance { font-size: 18px; }
.ok { background: #2f6b45; padding: 6px 10px; border-radius: 4px; }
button { background: #2f7a57; color: #fff; border: 1px solid #7cc39d; border-radius: 4px; padding: 7px 16px;
         font: inherit; font-size: 15px; margin-right: 8px; cursor: pointer; }
table { border-collapse: collapse; }
td, th { padding: 3px 10px; border-bottom: 1px solid #3f6b58; text-align: left; }
td.amount { text-align: right; }
)html");

// Both functions test for window.client at the click, so the same page works in either kind of
// browser. accountPage() must return false after launchBrowser, or the browser would follow the
// href as well.
const QString script = QStringLiteral(R"html(
function accountPage(name) {
    if (!window.client)
        return true;
    client.launchBrowser("client://my-account/" + name);
    return false;
}
function backToTheGame() {
    if (window.client)
        client.close();
    else
        window.close();
}
)html");

// Account pages that show the balance and a text.
struct TextPage
{
    // Compared with the clientRedirectPage item exactly, case included; it must also differ from
    // the names that accountPage() tests after this table, since the table is searched first.
    const char* redirectName;
    const char* title;
    const char* text;
};

// The texts are HTML and reach the page unescaped, so a literal < or & in a new entry has to be
// written as an entity. A further page of this kind needs only a row here.
constexpr TextPage textPages[] = {
    {"WITHDRAW", "Withdraw", "<p>Demo money stays on the local server: there is nothing to pay out.</p>"},
    {"PLAYER_PROTECTION", "Player protection",
     "<p>Play money only: the local server sets no limits and keeps no record beyond this run.</p>"},
    {"CHANGE_PASSWORD", "Change password",
     "<p>Any password logs in to the local server, so there is nothing to change here.</p>"},
};

const char* const supportText =
    "<p>This is the local game server of a development run: nobody answers here.</p>"
    "<p>The server prints what it does in the terminal that runs <code>scripts/run.sh</code>; the client "
    "writes its log to <code>mahjong.log</code> in the temporary directory.</p>";

// The login form's pages: shown before any login, so their frame offers no account links.
const char* const registerText =
    "<p>The local server makes an account for every new user name at its first login: type any user name "
    "and password in the login form and press <b>Log in</b>.</p>";

const char* const resetPasswordText =
    "<p>Any password logs in to the local server, so there is no password to reset: type your user name "
    "and any password in the login form.</p>";

const char* const rulesText =
    "<p>The local server seats you at its Classic tables against three robot players, and lets you watch "
    "any table. Practice tables are free; at the others the buy-in is held when you sit down and the pot "
    "goes to the best score at the end of the game.</p>"
    "<p>The client's Game Guide tab explains the tiles and the game.</p>";

} // namespace

// The handlers capture this, so the host must not serve a request once this object is gone.
LocalWebPages::LocalWebPages(FakeWebHost& host, LocalGameService& service, QObject* parent)
    : QObject(parent), host_(host), service_(service)
{
    host_.handle("/account", [this](const FakeWebHost::Request& request) { return accountPage(request); });
    host_.handle("/account/deposit", [this](const FakeWebHost::Request& request) { return deposit(request); });
    // Kept in a variable because two paths share the one handler; the page itself is built at each
    // request.
    const auto support = [this](const FakeWebHost::Request&) {
        return page(QStringLiteral("Support"), QString::fromUtf8(supportText));
    };
    const auto rules = [this](const FakeWebHost::Request&) {
        return page(QStringLiteral("Rules and help"), QString::fromUtf8(rulesText));
    };
    // The client's own fallback addresses for these pages lead here too.
    for (const QByteArray& path : {QByteArray("/support"), QByteArray("/support.html")})
        host_.handle(path, support);
    for (const QByteArray& path : {QByteArray("/help.html"), QByteArray("/about_rules.html")})
        host_.handle(path, rules);
    host_.handle("/register", [this](const FakeWebHost::Request&) {
        emit note(QStringLiteral("registration page"));
        return loginFormPage(QStringLiteral("Create an account"), QString::fromUtf8(registerText));
    });
    host_.handle("/reset-password", [this](const FakeWebHost::Request&) {
        emit note(QStringLiteral("password reset page"));
        return loginFormPage(QStringLiteral("Reset password"), QString::fromUtf8(resetPasswordText));
    });

    // "{host}" stays in the text as it is: nothing here fills it in, and the service is given the
    // address with the placeholder.
    service_.setWebPage(accountPageNumber, QStringLiteral("http://{host}/account"));
    // Internal: in the client's own browser, where the pages reach the account pages.
    service_.setWebPage(supportPageNumber, QStringLiteral("http://{host}/support?_Target=internal"));
    service_.setWebPage(helpPageNumber, QStringLiteral("http://{host}/help.html?_Target=internal"));
    // Numbers 7, 8 and 9 all open the same page, so the client gets an answer whichever of them it
    // asks for.
    for (const int rulesPage : rulesPageNumbers)
        service_.setWebPage(rulesPage, QStringLiteral("http://{host}/about_rules.html?_Target=internal"));
    // In the client's browser too: a run may have no system browser, and these close at the login.
    service_.setWebPage(createAccountPageNumber, QStringLiteral("http://{host}/register?_Target=internal"));
    service_.setWebPage(resetPasswordPageNumber, QStringLiteral("http://{host}/reset-password?_Target=internal"));
}

// The port is read from the host at each call, not stored, so the result is right only once the
// host has its port. deposit() builds its expected origin from this text too.
QString LocalWebPages::webHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(host_.port());
}

// Adds the row of account links to the frame. The content is taken as finished HTML.
FakeWebHost::Response LocalWebPages::page(const QString& title, const QString& content) const
{
    const QString links = QStringList{accountLink("deposit", "DEPOSIT", "Deposit"),
                                      accountLink("statement", "STATEMENT", "Statement"),
                                      accountLink("my_profile", "MY_PROFILE", "My profile"),
                                      accountLink("hand_history", "HAND_HISTORY", "Hand history"),
                                      QStringLiteral("<a href=\"/support\">Support</a>")}
                              .join(QStringLiteral(" &middot; "));
    return framedPage(title, content, links);
}

// Puts a button under the content that closes the client's browser, or the window where there is
// no page object, and so uncovers the login form again.
FakeWebHost::Response LocalWebPages::loginFormPage(const QString& title, const QString& content) const
{
    return framedPage(title,
                      content
                          + QStringLiteral("<p><button type=\"button\" onclick=\"backToTheGame()\">Back to the "
                                           "login</button></p>"),
                      QStringLiteral("<a href=\"/support\">Support</a>"));
}

FakeWebHost::Response LocalWebPages::framedPage(const QString& title, const QString& content, const QString& links) const
{
    // All five values go into one arg() call, which fills the placeholders in a single pass: a
    // "%1" inside the content or the script stays as text. Only the title is escaped here, and it
    // is used twice, in the head and as the heading.
    return htmlResponse(200, "OK",
                        QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                                       "<title>%1</title><style>%2</style><script>%3</script></head><body>"
                                       "<div class=\"demo\">Demo page of the local game server: no real money, no "
                                       "real account.</div><h1>%1</h1>%4<p class=\"links\">%5</p></body></html>")
                            .arg(title.toHtmlEscaped(), style, script, content, links));
}

// Chooses the page by name: first the fixed texts, then the profile, then the two ledger views.
// Whatever matches none of them falls through to the deposit page, so no name leads to an error.
FakeWebHost::Response LocalWebPages::accountPage(const FakeWebHost::Request& request)
{
    const QString chosen = request.queryItem(QStringLiteral("clientRedirectPage"));
    emit note(QStringLiteral("account page \"%1\"").arg(chosen));
    // Read from the service at each request and put at the top of every account page, so a page
    // loaded after a deposit already shows the new sum.
    const QString balance =
        QStringLiteral("<p class=\"balance\">Your balance: %1</p>").arg(money(service_.balance()));

    for (const TextPage& text : textPages)
        if (chosen == QLatin1String(text.redirectName))
            return page(QString::fromUtf8(text.title), balance + QString::fromUtf8(text.text));
    if (chosen == QLatin1String("MY_PROFILE"))
        return page(QStringLiteral("My profile"),
                    balance
                        + QStringLiteral("<p>User name: <b>%1</b><br>Player id: %2</p><p>A demo account of the local "
                                         "server: any user name and password log in.</p>")
                              .arg(service_.userName().toHtmlEscaped())
                              .arg(service_.userId()));
    // One branch builds both tables; the hand history is the statement with everything but the
    // Table entries left out.
    if (chosen == QLatin1String("STATEMENT") || chosen == QLatin1String("HAND_HISTORY")) {
        const bool tablesOnly = chosen == QLatin1String("HAND_HISTORY");
        QString rows;
        const auto& ledger = service_.ledger();
        // Walks the ledger from its end, which gives the newest-first order the page promises as
        // long as the service appends its entries.
        for (auto entry = ledger.rbegin(); entry != ledger.rend(); ++entry) {
            if (tablesOnly && entry->kind != LocalGameService::LedgerEntry::Table)
                continue;
            // The entry's text is escaped and all four values go in with one arg() call, so a
            // percent sign and digit in that text cannot be taken for a placeholder.
            rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td class=\"amount\">%3</td>"
                                   "<td class=\"amount\">%4</td></tr>")
                        .arg(QLocale::c().toString(entry->time.toLocalTime(), QStringLiteral("yyyy-MM-dd hh:mm")),
                             entry->text.toHtmlEscaped(), money(entry->amount), money(entry->balance));
        }
        // Tested after the filter, so a ledger holding only deposits still gives "Nothing yet." in
        // the hand history. The cell spans the four columns of the header.
        if (rows.isEmpty())
            rows = QStringLiteral("<tr><td colspan=\"4\">Nothing yet.</td></tr>");
        const QString table =
            QStringLiteral("<table><tr><th>Time</th><th>What</th><th>Amount</th><th>Balance</th></tr>%1</table>")
                .arg(rows);
        if (tablesOnly)
            return page(QStringLiteral("Hand history"),
                        balance + QStringLiteral("<p>The buy-ins and pots of your games, newest first.</p>") + table);
        return page(QStringLiteral("Statement"),
                    balance + QStringLiteral("<p>Every change of your balance, newest first.</p>") + table);
    }

    // The deposit page, also for a page name the server does not know (as the client's own default).
    QString buttons;
    // Each button submits its own amount as "cents", the item deposit() reads: 2000 is sent as the
    // value and shown as "Add $20".
    for (const std::int64_t amount : depositAmounts)
        buttons += QStringLiteral("<button type=\"submit\" name=\"cents\" value=\"%1\">Add %2</button>")
                       .arg(amount)
                       .arg(money(amount));
    QString content =
        balance + QStringLiteral("<p>Nothing is charged: the local server adds play money to your account.</p>"
                                 "<form method=\"post\" action=\"/account/deposit\">%1</form>"
                                 "<p><button type=\"button\" onclick=\"backToTheGame()\">Back to the game</button></p>")
                      .arg(buttons);
    // Below the buttons, so that they keep their places.
    bool amountOk = false;
    // Set by the redirect at the end of deposit(). It only words the message, for the balance
    // above comes from the service; a missing, non-numeric, zero or negative value shows no
    // message.
    const std::int64_t added = request.queryItem(QStringLiteral("added")).toLongLong(&amountOk);
    if (amountOk && added > 0)
        content += QStringLiteral("<p class=\"ok\">%1 of demo money added. The client shows the new balance.</p>")
                       .arg(money(added));
    return page(QStringLiteral("Deposit"), content);
}

// All the checks come before the service is touched or stop at its refusal, so a refused request
// leaves the balance as it was.
FakeWebHost::Response LocalWebPages::deposit(const FakeWebHost::Request& request)
{
    if (request.method != "POST")
        return htmlResponse(405, "Method Not Allowed", QStringLiteral("A deposit is a form sent by POST."));
    // Only this host's own deposit page may add money; a page of another site may not.
    const QByteArray origin = request.header("Origin");
    const QByteArray ownOrigin = "http://" + webHost().toLatin1();
    if (!origin.isEmpty() && origin != ownOrigin) {
        emit note(QStringLiteral("deposit from another site refused"));
        return htmlResponse(403, "Forbidden", QStringLiteral("Deposits come from the deposit page only."));
    }
    bool amountOk = false;
    const std::int64_t cents = request.formItem(QStringLiteral("cents")).toLongLong(&amountOk);
    // Text that is not a number never reaches the service. Which amounts are acceptable is the
    // service's decision, and its refusal gives the same answer.
    if (!amountOk || !service_.deposit(cents))
        return htmlResponse(400, "Bad Request", QStringLiteral("No such amount."));
    emit note(QStringLiteral("demo deposit of %1 cents").arg(cents));
    // Back to the page by GET, so that reloading it adds nothing.
    FakeWebHost::Response response;
    // Status 303 makes the browser fetch the Location with GET. A deposit of 2000 leads to
    // "added=2000", which accountPage() shows as "$20 of demo money added".
    response.status = 303;
    response.reason = "See Other";
    response.headers = {{"Location", "/account?clientRedirectPage=DEPOSIT&added=" + QByteArray::number(cents)}};
    return response;
}
