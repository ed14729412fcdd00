// Writes the seeds of the main window target (fuzz_main_window) that are made of records rather
// than bytes typed by hand: write_main_window_seeds <folder>. Run it again after a change of the
// records or of the harness's questions, and commit what it writes.
//
// Before each input the harness asks the service for four pages (help, support, the deposit page,
// external support) and the local service for two (the password reset, the account terms), so
// that a link's question is the fifth service request and its answer the service reply numbered 5;
// it also asks to join table 1 and to watch table 2. A frame of class 0xFF is a link that the
// harness hands to the window, one of class 0xFE a view that it brings in front, one of class 0xFD
// keys that the player types, one of class 0xFC a click on a page's widget by its name, one of class
// 0xFB a drag of the front-most box over what has the keyboard (see fuzz_main_window.cpp). The local
// lobby holds tables 1 to 45.

#include "seed_file.h"

#include "game_values/web_page_request.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace gp = game_protocol;
namespace pp = platform_protocol;

// The user of the local service, to whom the service replies.
constexpr std::int32_t own = 1001;

class Seed : public fuzz::SeedFile<Seed>
{
public:
    // The service's answer to the k-th service request of the input.
    template<class M>
    Seed& serviceReply(std::int32_t k, const M& message)
    {
        return packet(pp::service_transport_packet{own, k, "", 0, finished_frame(message)});
    }

    // The local service's answer to the k-th local service request of the input.
    template<class M>
    Seed& localReply(std::int32_t k, const M& message)
    {
        return packet(pp::local_service_transport_packet{k, finished_frame(message)});
    }

    Seed& page(std::int32_t k, WebPageRequest::enum_t kind, const std::string& url)
    {
        return serviceReply(k, gp::web_page{static_cast<std::uint8_t>(kind), url});
    }

    // A link the harness hands to the window.
    Seed& link(const std::string& url) { return harnessFrame(0xFF, url); }

    // A view the harness brings in front: a lobby tab's name, or a table's id.
    Seed& view(const std::string& what) { return harnessFrame(0xFE, what); }

    // Keys the player types, with no pause between them: "\n" is Return, "\x1b" Escape, "\0" a pause, "\x05" holds
    // the next key down until the next key frame; after "\x06" they were pressed while the window was busy.
    Seed& keys(const std::string& typed) { return harnessFrame(0xFD, typed); }

    // The player clicks the widget of that object name on the page in front.
    Seed& click(const std::string& name) { return harnessFrame(0xFC, name); }

    // The player drags the front-most box over the right end of what has the keyboard.
    Seed& drag() { return harnessFrame(0xFB, ""); }

private:
    Seed& harnessFrame(unsigned char classId, const std::string& text)
    {
        const auto length = static_cast<std::uint32_t>(text.size() + 5);
        append({static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
                static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length), classId});
        return append(std::vector<unsigned char>(text.begin(), text.end()));
    }
};

// The table the harness asks to watch.
constexpr std::int32_t watched = 2;

// The answers to the harness's join of table 1 (refused: the table is full) and watch of table 2
// (refused: the user is seated there already), an invitation to table 3 from a player the window
// does not know yet, whose name follows, and the tables of an earlier session: a seat at table 5
// and a watch of table 6, which the window offers to take up again once the lobby has them.
Seed tableAnswers()
{
    const pp::table_snapshot_packet table5{5, "101/Regular/Classic-single", "Classic single hand $5 #5", 4, 3, {}};
    Seed seed;
    seed.packet(pp::join_response_packet{1, 0, 1, 4});
    seed.packet(pp::watch_response_packet{2, 3});
    seed.packet(pp::notify_invited_packet{1003, "", 3, 1});
    seed.packet(pp::player_info_packet{1003, "Ines", {}});
    seed.packet(pp::notify_seated_packet{5, 2, 0, table5});
    seed.packet(pp::notify_watching_packet{6});
    seed.packet(table5);
    seed.packet(pp::table_snapshot_packet{6, "101/Regular/Classic-full", "Classic full game $20 #6", 4, 1, {}});
    return seed;
}

// Web links: one for the system's browser, one that asks for the window's browser, one that asks
// for the system's browser by its target, and a plain http one, which goes out over https.
Seed webLinks()
{
    Seed seed;
    seed.link("https://{host}/promotions.html?lang={locale}&sku={sku}");
    seed.link("https://{host}/news.html?_Target=internal");
    seed.link("https://{host}/tour.html?_Target=external");
    seed.link("http://{host}/rules.html");
    return seed;
}

// Account links of several pages, each answered by the account page's address: the window's
// browser is sent to the page the link named (a name it does not know, or a name in other case,
// is the deposit page).
Seed accountLinks()
{
    Seed seed;
    std::int32_t k = 5;
    for (const char* link : {"client://my-account/withdraw/more", "client://my-account/hand_history",
                             "client://my-account/change_password", "client://my-account//statement",
                             "client://my-account/Withdraw"}) {
        seed.link(link);
        seed.page(k++, WebPageRequest::ACCOUNT, "https://{host}/account?session=abc");
    }
    return seed;
}

// Links to the pages the client asks the server for: help, support, the rules of each ruleset and
// the external support; the help and the Riichi rules are answered.
Seed clientLinks()
{
    Seed seed;
    seed.link("client://help");
    seed.page(5, WebPageRequest::HELP, "https://{host}/help.html?lang={locale}");
    seed.link("client://support");
    seed.link("client://rules/classic");
    seed.link("client://rules/riichi");
    seed.page(8, WebPageRequest::RULES_RIICHI, "https://{host}/rules/riichi.html?_Target=internal");
    seed.link("client://rules/international");
    seed.link("client://externsupport");
    return seed;
}

// Links the window does not follow: other schemes, the client's scheme with a name it does not
// know or in other case, and nothing at all.
Seed unknownLinks()
{
    Seed seed;
    for (const char* link : {"mailto:someone@example.com", "ftp://{host}/file", "javascript:alert(1)",
                             "localwww:/welcome.html", "client://nowhere", "CLIENT://HELP", ""})
        seed.link(link);
    return seed;
}

// The server refuses every page the harness asks for: the help and support pages open their
// fallback addresses in the system's browser; the deposit page, the password reset and the account
// terms are not available, which one box tells.
Seed pagesRefused()
{
    Seed seed;
    for (std::int32_t k = 1; k <= 4; ++k)
        seed.serviceReply(k, gp::error_response{5, {}});
    for (std::int32_t k = 1; k <= 2; ++k)
        seed.localReply(k, gp::error_response{5, {}});
    return seed;
}

// The window shown, the player watches a table and opens the account page over it.
Seed accountPageOverTheWatchedTable()
{
    Seed seed;
    seed.view("lobby");
    seed.packet(pp::watch_response_packet{watched, 0});
    seed.link("client://my-account/statement");
    seed.page(5, WebPageRequest::ACCOUNT, "https://{host}/account?session=abc");
    return seed;
}

// The player watches a table and opens the account page over it; the table's Kicked box comes in
// front of the browser with the keyboard. A tab of the lobby comes in front, and the two wait for the
// table's page; back on the table, they show again and the Kicked box has the keyboard again.
Seed boxesOverATable()
{
    Seed seed = accountPageOverTheWatchedTable();
    seed.packet(pp::kick_player_packet{watched, 0});
    seed.view("tournament");
    seed.view(std::to_string(watched));
    return seed;
}

// The account page open over the watched table waits for it while the lobby is in front; the table,
// removed from the server meanwhile, asks its question behind the lobby: the question is moved up in
// front of the browser and waits with it. Another tab changes nothing; back on the table, both show and
// the question has the keyboard.
Seed boxWaitsForItsTable()
{
    Seed seed = accountPageOverTheWatchedTable();
    seed.view("lobby");
    seed.packet(pp::table_removed_packet{watched});
    seed.view("friends");
    seed.view(std::to_string(watched));
    return seed;
}

// The player types into the account page open over the watched table when a system message comes in
// front of the browser and takes the keyboard: he sees it and types on; the rest of his line answers nothing
// there and its Return is dropped, and after a pause Return dismisses the notice.
Seed keysDuringThePause()
{
    Seed seed = accountPageOverTheWatchedTable();
    seed.keys("see you");
    seed.packet(pp::system_message_packet{1, 2, "Maintenance at noon", {}});
    seed.keys(" at noon\n");
    seed.keys(std::string("\0\n", 2));
    return seed;
}

// The player types a line into the lobby's search field, over whose right end he has dragged the account
// page's browser: every key goes into the field, as the cursor moves under the browser, and nothing takes
// the keyboard from it.
Seed typingUnderABox()
{
    Seed seed;
    seed.view("lobby");
    seed.link("client://my-account/deposit");
    seed.page(5, WebPageRequest::ACCOUNT, "https://{host}/account?session=abc");
    seed.click("freeTextSearch");
    seed.drag();
    seed.click("freeTextSearch");
    seed.keys("classic tables with a free seat and a low buy in for me");
    return seed;
}

// The player types into the lobby's search field as a typist does: shifted keys with Shift let go first (X11
// reports their release under the unshifted key), a key held down until it repeats, a mnemonic and a Control
// key. A system message comes meanwhile, which he drags over the field; he goes on typing there and pauses.
Seed heldAndShiftedKeys()
{
    Seed seed;
    seed.view("lobby");
    seed.click("freeTextSearch");
    seed.keys(std::string("ab\x02_\x02?c", 8));
    seed.packet(pp::system_message_packet{1, 2, "Maintenance at noon", {}});
    seed.drag();
    seed.click("freeTextSearch");
    seed.keys(std::string("\x01x\x03y\x04z\x02A", 8));
    seed.keys(std::string("\0\n", 2));
    return seed;
}

// One Space, typed where the keyboard is as the input begins: with the window's new browser, whatever the inputs
// played before left (no button of the window's takes it).
Seed oneSpace()
{
    Seed seed;
    seed.keys(" ");
    return seed;
}

// The player presses Return in the window's browser and holds it while a notice of the server's comes over it; he
// lets it go, pauses, and Escape closes the notice.
Seed keyHeldWhileABoxComes()
{
    Seed seed;
    seed.keys(std::string("\x05\n", 2));
    seed.packet(pp::system_message_packet{1, 2, "Maintenance at noon", {}});
    seed.keys(std::string("\0\x1b", 2));
    return seed;
}

// The player types into the lobby's search field and opens the deposit page from a link; the window's browser
// shows it and takes the keyboard.
Seed depositPageOverTheTyping()
{
    Seed seed;
    seed.view("lobby");
    seed.click("freeTextSearch");
    seed.keys("cl");
    seed.link("client://my-account/deposit");
    seed.page(5, WebPageRequest::ACCOUNT, "https://{host}/account?session=abc");
    return seed;
}

// The rest of his word, typed on while the window was busy showing the browser, goes back into the search field.
Seed keysPressedBeforeABox()
{
    Seed seed = depositPageOverTheTyping();
    seed.keys("\x06" "assic");
    return seed;
}

// He pauses and types on once the browser shows: the browser came while he typed his word, so it stays outside his
// keyboard, and his letters go on into the search field.
Seed keysTypedAtABox()
{
    Seed seed = depositPageOverTheTyping();
    seed.keys(std::string("\0assic", 6));
    return seed;
}

// Editing and moving keys in the lobby's search field and its table list, a class to a seed (see typeKeys for the
// bytes): Backspace and Delete edit the field; the arrows, Home and End move its cursor; Tab and Backtab move the
// keyboard; the Page keys and Down move the list's current row; and F6, after his pause, takes the keyboard into a
// notice that came by itself while he typed.
Seed editingKeys(const std::string& keys)
{
    Seed seed;
    seed.view("lobby");
    seed.click("freeTextSearch");
    seed.keys("pine");
    seed.keys(keys);
    return seed;
}

Seed listKeys()
{
    Seed seed;
    seed.view("lobby");
    seed.click("lobbyTreeView");
    seed.keys("\x17\x16\x13");
    return seed;
}

Seed f6IntoABox()
{
    Seed seed;
    seed.view("lobby");
    seed.click("freeTextSearch");
    seed.keys("pi");
    seed.packet(pp::system_message_packet{1, 2, "Maintenance at noon", {}});
    seed.keys(std::string("\0\x19", 2));
    return seed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_main_window_seeds <seed folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    tableAnswers().write(folder, "table_answers");
    webLinks().write(folder, "links_web");
    accountLinks().write(folder, "links_account");
    clientLinks().write(folder, "links_client");
    unknownLinks().write(folder, "links_unknown");
    pagesRefused().write(folder, "pages_refused");
    boxesOverATable().write(folder, "page_boxes_over_a_table");
    boxWaitsForItsTable().write(folder, "page_boxes_behind_the_lobby");
    keysDuringThePause().write(folder, "keys_during_the_pause");
    typingUnderABox().write(folder, "typing_under_a_box");
    heldAndShiftedKeys().write(folder, "held_and_shifted_keys");
    oneSpace().write(folder, "one_space");
    keyHeldWhileABoxComes().write(folder, "key_held_while_a_box_comes");
    keysPressedBeforeABox().write(folder, "keys_pressed_before_a_box");
    keysTypedAtABox().write(folder, "keys_typed_at_a_box");
    editingKeys("\x08\x10\x7f").write(folder, "keys_edit_a_field");
    editingKeys("\x14\x11\x15\x10\x12\x13").write(folder, "keys_move_the_caret");
    editingKeys("\x09\x18").write(folder, "keys_move_the_keyboard");
    listKeys().write(folder, "keys_move_a_row");
    f6IntoABox().write(folder, "keys_f6_into_a_box");
    return 0;
}
