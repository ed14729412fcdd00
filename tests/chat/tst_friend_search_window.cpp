// The friend search window against the scripted peer: the form asked for and kept, the "search" field filled
// and the whole form submitted, a search asked for early sent once when the form arrives, the result rows
// listed by name with the status text, answers of other tags ignored, errors, disconnects and picks.

#include "event_wait.h"
#include "logged_in_client.h"
#include "rendered_text.h"
#include "test_main.h"

#include "app/mahjong_application.h"
#include "app/mahjong_dialog.h"
#include "base/search_paths.h"
#include "chat/friend_search_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

// A domain with neither node nor resource; its text form, search.localhost, is what the window
// must use as the address of its requests and what the canned replies carry as their sender.
const XMPPJid service(QStringLiteral("search.localhost"), QString(), QString());
// Used in two ways: to pick the search requests out of the client's traffic, and as the expected
// FORM_TYPE value of a submitted form.
const QString searchNs = QStringLiteral("jabber:iq:search");

// The service's form: its type field, the text field "search" and one more field the service wants back.
const QByteArray formReply = "<iq type='result' id='{id}' from='search.localhost'><query xmlns='jabber:iq:search'>"
                             "<x xmlns='jabber:x:data' type='form'>"
                             "<field type='hidden' var='FORM_TYPE'><value>jabber:iq:search</value></field>"
                             "<field type='text-single' var='search'/>"
                             "<field type='list-single' var='scope'><value>players</value></field>"
                             "</x></query></iq>";

// A window on a client logged in at the scripted peer, which holds the search requests for the test to answer.
struct Fixture
{
    // The request hook goes in before the login and the window is made after it, so the form
    // request that the window sends on its own is recorded from the start. The hook captures this,
    // so a fixture has to stay where it was built.
    Fixture()
    {
        chat.peer.setAnswer([this](const QDomElement& iq) -> QByteArray {
            // The namespace of the first child element decides, so other requests the client
            // makes, at login for instance, never enter the counts the tests compare.
            if (iq.firstChildElement().namespaceURI() == searchNs)
                requests << iq;
            return {};
        });
        // A failed check in a constructor could not stop the calling test, so a failed login ends
        // the whole run here.
        if (!chat.logIn())
            qFatal("the client did not log in");
        window.emplace(&chat.client, service);
        window->show();
        // The widgets are found by object name. Renaming one in the window leaves a null pointer
        // here, which the tests then dereference.
        input = window->findChild<QLineEdit*>(QStringLiteral("searchInput"));
        searchButton = window->findChild<QPushButton*>(QStringLiteral("searchButton"));
        addButton = window->findChild<QPushButton*>(QStringLiteral("addToFriendsButton"));
        results = window->findChild<QTreeWidget*>(QStringLiteral("resultList"));
        status = window->findChild<QLabel*>(QStringLiteral("statusLabel"));
    }

    // Search requests of the kind ("get" for the form, "set" for a search) once there are `count` of them.
    QList<QDomElement> sent(const QString& type, int count)
    {
        (void)mahjong::test::waitFor([&] { return ofType(type).size() >= count; }, 5000);
        // Returned whether or not the wait succeeded, so a timeout shows up as a list that is too
        // short. Callers compare its size or read it with value(), which gives a null element past
        // the end.
        return ofType(type);
    }

    // Looks only at what has arrived so far. For checks that nothing was sent, the tests first
    // make a round trip and then count with this, where sent() would sit out its timeout.
    QList<QDomElement> ofType(const QString& type) const
    {
        QList<QDomElement> matching;
        for (const QDomElement& iq : requests)
            if (iq.attribute(QStringLiteral("type")) == type)
                matching << iq;
        return matching;
    }

    // Answers the `count`th form request and waits until the window has the form.
    bool sendForm(int count = 1)
    {
        // The count runs over the life of the fixture, since requests is never cleared: after a
        // reconnect the new form request is the second one, hence sendForm(2).
        const QList<QDomElement> asked = sent(QStringLiteral("get"), count);
        if (asked.size() < count)
            return false;
        // The reply must repeat the id of the request for the client to match the two. A copy of
        // the template is filled in because replace() changes the array it is called on.
        chat.peer.sendRaw(QByteArray(formReply).replace("{id}", asked.constLast().attribute(QStringLiteral("id")).toUtf8()));
        // The enabled input field is the outward sign that the form was accepted. This only proves
        // something if the field was disabled before the call.
        return mahjong::test::waitFor([&] { return input->isEnabled(); }, 5000);
    }

    // The value of a submitted form field.
    static QString submitted(const QDomElement& iq, const QString& var)
    {
        // Walks from iq to query to x. Missing elements come back as null elements instead of
        // failing, so a null iq ends at the fallback text below.
        const QDomElement form = iq.firstChildElement().firstChildElement(QStringLiteral("x"));
        for (QDomElement field = form.firstChildElement(QStringLiteral("field")); !field.isNull();
             field = field.nextSiblingElement(QStringLiteral("field"))) {
            if (field.attribute(QStringLiteral("var")) == var)
                return field.firstChildElement(QStringLiteral("value")).text();
        }
        // Keeps a missing field apart from a field with an empty value, which gives an empty
        // string. It also makes a comparison fail plainly when the request never came.
        return QStringLiteral("<no field>");
    }

    // First column only, top to bottom, so comparing with it checks the order of the rows as well
    // as their names.
    QStringList listed() const
    {
        QStringList rows;
        for (int i = 0; i < results->topLevelItemCount(); ++i)
            rows << results->topLevelItem(i)->text(0);
        return rows;
    }

    LoggedInClient chat;
    QList<QDomElement> requests;
    // Optional so that it can be built after the login. Declared after chat, it is destroyed
    // before it, and the window therefore never outlives the client it points to.
    std::optional<FriendSearchWindow> window;
    QLineEdit* input = nullptr;
    QPushButton* searchButton = nullptr;
    QPushButton* addButton = nullptr;
    QTreeWidget* results = nullptr;
    QLabel* status = nullptr;
};

using Row = QMap<QString, QString>;
using Rows = QList<Row>;

// A null argument leaves the key out, while an empty one stores an empty value: row("1@localhost",
// QString()) has only a jid entry, but row("4@localhost", "") has both. The report tests need the
// two cases apart.
Row row(const QString& jid, const QString& name)
{
    Row r;
    if (!jid.isNull())
        r.insert(QStringLiteral("jid"), jid);
    if (!name.isNull())
        r.insert(QStringLiteral("Name"), name);
    return r;
}

// Both columns are declared even when some rows lack a value for them, so a row can be incomplete
// within a well-formed report.
XMPPDataReport report(const Rows& rows)
{
    XMPPDataReport r;
    r.addColumn(QStringLiteral("jid"), QString());
    r.addColumn(QStringLiteral("Name"), QString());
    r.items = rows;
    return r;
}

} // namespace

// Behaviour is driven in two ways: through replies of the scripted peer, where ids and timing
// matter, and by calling the window's slots directly with a tag, where only the handling of the
// result matters.
class TestFriendSearchWindow : public QObject
{
    Q_OBJECT

private slots:
    void formThenSearchSubmitsTheWholeForm()
    {
        Fixture f;
        QVERIFY(!f.input->isEnabled());
        QVERIFY(!f.searchButton->isEnabled());
        QVERIFY(!f.addButton->isEnabled());
        const QList<QDomElement> asked = f.sent(QStringLiteral("get"), 1);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).attribute(QStringLiteral("to")), service.toString());
        QVERIFY(f.sendForm());
        // Focus is only demanded if some widget of the application has it, because a test window
        // is not sure to be activated on every platform.
        QVERIFY(f.input->hasFocus() || !QApplication::focusWidget());

        f.window->setSearchText(QStringLiteral("mei"));
        QVERIFY(f.searchButton->isEnabled());
        f.searchButton->click();
        const QList<QDomElement> searches = f.sent(QStringLiteral("set"), 1);
        QCOMPARE(searches.size(), 1);
        QCOMPARE(Fixture::submitted(searches.at(0), QStringLiteral("search")), QStringLiteral("mei"));
        // The test never sets this field; its value came with the form. Finding it here shows that
        // the whole form goes back and not just the text that was typed.
        QCOMPARE(Fixture::submitted(searches.at(0), QStringLiteral("scope")), QStringLiteral("players"));
        QCOMPARE(Fixture::submitted(searches.at(0), QStringLiteral("FORM_TYPE")), searchNs);
        // A second search may go before the first answer; it carries the new text.
        f.window->setSearchText(QStringLiteral("ren"));
        f.window->startSearch();
        // value(1) yields a null element if the second search is missing, so the comparison fails
        // with the fallback text instead of asserting on a bad index.
        QCOMPARE(Fixture::submitted(f.sent(QStringLiteral("set"), 2).value(1), QStringLiteral("search")),
                 QStringLiteral("ren"));
    }

    // However a search is asked for before the form, it goes once, right after the form.
    void earlySearchSentOnce_data()
    {
        // starts is the number of direct startSearch() calls and button tells whether a click
        // follows them, so the last row asks twice by two different routes.
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("button");
        QTest::newRow("started once") << 1 << false;
        QTest::newRow("started twice") << 2 << false;
        QTest::newRow("button before the form") << 0 << true;
        QTest::newRow("button and start") << 1 << true;
    }

    void earlySearchSentOnce()
    {
        QFETCH(int, starts);
        QFETCH(bool, button);
        Fixture f;
        f.window->setSearchText(QStringLiteral("li"));
        for (int i = 0; i < starts; ++i)
            f.window->startSearch();
        if (button) {
            // Two characters enable the button even without a form, while the input field still
            // waits for one.
            QVERIFY(f.searchButton->isEnabled());
            f.searchButton->click();
        }
        // Nothing can be awaited when nothing should come, so a round trip gives a search sent too
        // early the time to reach the peer before the count.
        QVERIFY(f.chat.roundTrip());
        QCOMPARE(f.ofType(QStringLiteral("set")).size(), 0);
        QVERIFY(f.sendForm());
        QCOMPARE(f.sent(QStringLiteral("set"), 1).size(), 1);
        // sent() returns as soon as one search is there. The second round trip lets a duplicate
        // arrive, so the count after it proves there was exactly one.
        QVERIFY(f.chat.roundTrip());
        QCOMPARE(f.ofType(QStringLiteral("set")).size(), 1);
        QCOMPARE(Fixture::submitted(f.ofType(QStringLiteral("set")).at(0), QStringLiteral("search")),
                 QStringLiteral("li"));
    }

    void emptyAndShortTexts()
    {
        Fixture f;
        QVERIFY(f.sendForm());
        // Both slots are called directly, past the disabled button, so it is the window's own
        // check for an empty text that is tested.
        f.window->startSearch();
        f.window->on_searchButton_clicked();
        QVERIFY(f.chat.roundTrip());
        QCOMPARE(f.ofType(QStringLiteral("set")).size(), 0);
        // One character: not by the button, but by the Return key.
        QTest::keyClick(f.input, Qt::Key_M);
        QVERIFY(!f.searchButton->isEnabled());
        QTest::keyClick(f.input, Qt::Key_Return);
        QCOMPARE(f.sent(QStringLiteral("set"), 1).size(), 1);
        QCOMPARE(Fixture::submitted(f.ofType(QStringLiteral("set")).at(0), QStringLiteral("search")), QStringLiteral("m"));
        // The field still holds "m" after the search, so this key makes it "me", the two
        // characters the button asks for.
        QTest::keyClick(f.input, Qt::Key_E);
        QVERIFY(f.searchButton->isEnabled());
    }

    void reportRows_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("jids");
        QTest::addColumn<QString>("status");
        QTest::newRow("empty") << Rows{} << QStringList{} << QStringList{} << "0 user(s) found";
        // Rows arrive as Ren, the nameless one, Mei, and come out sorted as Mei, Ren. The status
        // counts the listed rows, two, and not the three received.
        QTest::newRow("one without a name")
            << Rows{row("3@localhost", "Ren"), row("1@localhost", QString()), row("2@localhost", "Mei")}
            << QStringList{"Mei", "Ren"} << QStringList{"2@localhost", "3@localhost"} << "2 user(s) found";
        // An empty name or address is dropped just like a missing one, so only Li remains of the
        // four rows.
        QTest::newRow("empty name and no address")
            << Rows{row("4@localhost", ""), row(QString(), "Nobody"), row("", "Empty"), row("5@localhost", "Li")}
            << QStringList{"Li"} << QStringList{"5@localhost"} << "1 user(s) found";
        // A part of an XMPP address may take at most 1023 bytes, so a node of 1024 is one too
        // long. Such a row is skipped on its own and the valid one after it is still listed.
        QTest::newRow("over-long part skipped")
            << Rows{row(QString(1024, u'n') + "@localhost", "Long"), row("6@localhost/" + QString(2000, u'r'), "Longer"),
                    row("7@localhost", "Kai")}
            << QStringList{"Kai"} << QStringList{"7@localhost"} << "1 user(s) found";
        // The name has to appear character for character, with neither the tags nor the entity
        // interpreted.
        QTest::newRow("markup in a name")
            << Rows{row("8@localhost", "<b>Bold</b> &amp;")} << QStringList{"<b>Bold</b> &amp;"}
            << QStringList{"8@localhost"} << "1 user(s) found";
        // The resource has to survive from the report to the emitted address, although the list
        // shows only the name.
        QTest::newRow("resource kept")
            << Rows{row("9@localhost/desk", "Desk")} << QStringList{"Desk"} << QStringList{"9@localhost/desk"}
            << "1 user(s) found";
    }

    void reportRows()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, names);
        QFETCH(QStringList, jids);
        QFETCH(QString, status);
        Fixture f;
        // This earlier report leaves a row behind, so the comparison below also shows that a new
        // report replaces the list instead of adding to it, even when the new one is empty.
        f.window->onSearchReport(report({row("99@localhost", "Old")}), FriendSearchWindow::requestTag);
        f.window->onSearchReport(report(rows), FriendSearchWindow::requestTag);
        QCOMPARE(f.listed(), names);
        QCOMPARE(f.status->text(), status);
        QSignalSpy picked(f.window.operator->(), &FriendSearchWindow::selectedJid);
        // Picking each row through the real button checks that every name still leads to its own
        // address after sorting and skipping, which the visible text alone cannot show.
        for (int i = 0; i < f.results->topLevelItemCount(); ++i) {
            f.results->setCurrentItem(f.results->topLevelItem(i));
            f.addButton->click();
        }
        QStringList pickedJids;
        for (const QList<QVariant>& arguments : picked)
            pickedJids << arguments.at(0).value<XMPPJid>().toString();
        QCOMPARE(pickedJids, jids);
    }

    void answersOfOtherTagsIgnored()
    {
        Fixture f;
        // Any tag other than the window's own would do; the slots are expected to compare it and
        // return without touching the window.
        const QString other = QStringLiteral("FriendsWindow");
        XMPPDataForm form(XMPPDataForm::DATA_FORM);
        form.addField(std::make_unique<XMPPDataField>(XMPPDataField::TEXT_SINGLE, QStringLiteral("search"), QString(),
                                                      QList<XMPPDataField::Option>()));
        f.window->onRequestSearchFormResult(form, other);
        QVERIFY(!f.input->isEnabled());
        f.window->onSearchReport(report({row("2@localhost", "Mei")}), other);
        f.window->onSearchError(other);
        f.window->onRequestSearchFormError(other);
        // Checked after all four slots were called: no row, no status text and no enabled field
        // may remain from answers meant for someone else.
        QCOMPARE(f.results->topLevelItemCount(), 0);
        QVERIFY(f.status->text().isEmpty());
        QVERIFY(!f.input->isEnabled());
        // The same form under the window's own tag makes it usable.
        f.window->onRequestSearchFormResult(form, FriendSearchWindow::requestTag);
        QVERIFY(f.input->isEnabled());
    }

    // A form without a text field "search" leaves the window waiting.
    void unusableForm()
    {
        Fixture f;
        XMPPDataForm form(XMPPDataForm::DATA_FORM);
        // The right name with the wrong type, followed by the right type with the wrong name:
        // neither alone makes the form usable.
        form.addField(std::make_unique<XMPPDataField>(XMPPDataField::TEXT_MULTI, QStringLiteral("search"), QString(),
                                                      QList<XMPPDataField::Option>()));
        form.addField(std::make_unique<XMPPDataField>(XMPPDataField::TEXT_SINGLE, QStringLiteral("first"), QString(),
                                                      QList<XMPPDataField::Option>()));
        // A search is left pending on purpose, so that an unusable form that wrongly released it
        // would be seen in the count at the end.
        f.window->setSearchText(QStringLiteral("mei"));
        f.window->startSearch();
        f.window->onRequestSearchFormResult(form, FriendSearchWindow::requestTag);
        QVERIFY(!f.input->isEnabled());
        QVERIFY(f.chat.roundTrip());
        QCOMPARE(f.ofType(QStringLiteral("set")).size(), 0);
    }

    void errors()
    {
        Fixture f;
        const QDomElement asked = f.sent(QStringLiteral("get"), 1).value(0);
        f.chat.peer.sendRaw("<iq type='error' from='search.localhost' id='" + asked.attribute(QStringLiteral("id")).toUtf8()
                            + "'><error type='cancel'><service-unavailable "
                              "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        // The error comes in through the event loop, so the status is polled rather than compared
        // at once.
        QTRY_COMPARE(f.status->text(), QStringLiteral("Search error"));
        QVERIFY(!f.searchButton->isEnabled());
        QVERIFY(!f.input->isEnabled());

        // Called by hand, without a real reconnect, to make the window ask for the form again;
        // sendForm(2) then waits for that second request.
        f.window->onConnected();
        QVERIFY(f.sendForm(2));
        f.window->setSearchText(QStringLiteral("mei"));
        f.window->startSearch();
        const QDomElement search = f.sent(QStringLiteral("set"), 1).value(0);
        // Both widgets are disabled by hand, so that finding them enabled later proves the error
        // handler did it and not that they had simply stayed enabled.
        f.input->setEnabled(false);
        f.searchButton->setEnabled(false);
        f.chat.peer.sendRaw("<iq type='error' from='search.localhost' id='" + search.attribute(QStringLiteral("id")).toUtf8()
                            + "'><error type='modify'><bad-request xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        QTRY_VERIFY(f.input->isEnabled());
        QVERIFY(f.searchButton->isEnabled());
        QCOMPARE(f.status->text(), QStringLiteral("Search error"));
    }

    // A disconnect forgets the form but keeps the rows; the next connection asks for the form again, and a search
    // asked for in between goes with it.
    void disconnectAndReconnect()
    {
        Fixture f;
        QVERIFY(f.sendForm());
        f.window->onSearchReport(report({row("2@localhost", "Mei")}), FriendSearchWindow::requestTag);
        f.chat.peer.disconnectClient();
        QVERIFY(f.chat.waitForState(XMPPClient::Disconnected));
        // The report above had set a status text, so an empty one here shows that the disconnect
        // cleared it.
        QVERIFY(f.status->text().isEmpty());
        QVERIFY(!f.input->isEnabled());
        QVERIFY(!f.searchButton->isEnabled());
        QCOMPARE(f.listed(), QStringList{"Mei"});

        // Asked for while offline: the text and the wish to search must outlast the login and the
        // wait for the new form.
        f.window->setSearchText(QStringLiteral("ren"));
        f.window->startSearch();
        QVERIFY(f.chat.logIn());
        QVERIFY(f.sendForm(2));
        QCOMPARE(Fixture::submitted(f.sent(QStringLiteral("set"), 1).value(0), QStringLiteral("search")),
                 QStringLiteral("ren"));
    }

    // Double click, the button and the context menu's action each emit once, and the window stays open.
    void picks()
    {
        Fixture f;
        f.window->onSearchReport(report({row("2@localhost", "Mei"), row("3@localhost", "Ren")}),
                                 FriendSearchWindow::requestTag);
        QSignalSpy picked(f.window.operator->(), &FriendSearchWindow::selectedJid);
        // The list has rows but no current one, so the action must do nothing and the button must
        // stay disabled.
        f.window->onAddAction();
        QCOMPARE(picked.size(), 0);
        QVERIFY(!f.addButton->isEnabled());

        // Rows are sorted by name, so Mei is at index 0 and Ren at index 1.
        QTreeWidgetItem* ren = f.results->topLevelItem(1);
        const QPoint renAt = f.results->visualItemRect(ren).center();
        // Item rectangles are in viewport coordinates, which is why the events go to the viewport
        // and not to the tree. The click and the double click together may emit only once.
        QTest::mouseClick(f.results->viewport(), Qt::LeftButton, {}, renAt);
        QTest::mouseDClick(f.results->viewport(), Qt::LeftButton, {}, renAt);
        QCOMPARE(picked.size(), 1);
        QVERIFY(f.addButton->isEnabled());
        f.addButton->click();
        QCOMPARE(picked.size(), 2);

        QTreeWidgetItem* mei = f.results->topLevelItem(0);
        // Ren is current at this point, so the check that follows shows that the menu position,
        // not the earlier selection, decides which row is picked.
        f.window->onResultTableContextMenu(f.results->visualItemRect(mei).center());
        QCOMPARE(f.results->currentItem(), mei);
        auto* menu = f.window->findChild<QMenu*>();
        // The menu may already be gone by now; if it is still there, it must hold a single action.
        QVERIFY(!menu || menu->actions().size() == 1);
        // Finds the first action anywhere below the window, so another action added to the window
        // could be found in its place and break this test.
        QAction* add = f.window->findChild<QAction*>();
        QVERIFY(add);
        QCOMPARE(add->text(), QStringLiteral("Add to friends"));
        add->trigger();
        QCOMPARE(picked.size(), 3);
        // The first two picks, double click and button, concern Ren; the third, from the menu,
        // concerns Mei.
        QCOMPARE(picked.at(0).at(0).value<XMPPJid>().toString(), QStringLiteral("3@localhost"));
        QCOMPARE(picked.at(1).at(0).value<XMPPJid>().toString(), QStringLiteral("3@localhost"));
        QCOMPARE(picked.at(2).at(0).value<XMPPJid>().toString(), QStringLiteral("2@localhost"));
        QVERIFY(f.window->isVisible());
        // Nowhere near a row: no menu, no change of the current row.
        f.window->onResultTableContextMenu(QPoint(5, f.results->viewport()->height() - 2));
        // The point lay two pixels above the bottom of the viewport, well below two short rows, so
        // no item was hit.
        QCOMPARE(f.results->currentItem(), mei);
    }

    void languageChangeEmptiesStatus()
    {
        Fixture f;
        // An empty report still writes a status, "0 user(s) found", which gives the language
        // change something to clear.
        f.window->onSearchReport(report({}), FriendSearchWindow::requestTag);
        QVERIFY(!f.status->text().isEmpty());
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers before it returns, so the results can be checked without running
        // the event loop.
        QCoreApplication::sendEvent(&*f.window, &change);
        QVERIFY(f.status->text().isEmpty());
        QCOMPARE(f.results->headerItem()->text(0), QStringLiteral("User"));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Friend search results"));
    }

    // Inside the friends window's frame, in the client's style sheet, every text stands out from its ground.
    void readableInTheClientStyle()
    {
        setupSearchPaths({});
        // The cast holds because main() runs these tests with a MahjongApplication as the
        // application object.
        static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
        // This client never logs in. The rows come straight through the slot, so no peer and no
        // fixture are needed.
        XMPPClient client;
        QWidget friendsTab;
        friendsTab.resize(420, 420);
        MahjongDialog frame(&friendsTab, MahjongDialog::HideTopBar);
        auto* window = new FriendSearchWindow(&client, service);
        frame.setWidget(window);
        window->onSearchReport(report({row("2@localhost", "Jade Dragon")}), FriendSearchWindow::requestTag);
        window->setSearchText(QStringLiteral("dragon"));
        friendsTab.show();
        frame.showDialog(true);
        // Lets pending layout and paint events run before the widgets are examined.
        QCoreApplication::processEvents();
        for (const char* name : {"label", "statusLabel", "searchButton", "addToFriendsButton", "closeButton"})
            QVERIFY2(mahjong::test::showsReadableText(window->findChild<QWidget*>(QString::fromLatin1(name))), name);
        // A tree draws its rows on its viewport, so that is the widget to examine for the list's
        // text.
        QVERIFY(mahjong::test::showsReadableText(window->findChild<QTreeWidget*>()->viewport()));
        // The style sheet belongs to the whole application, so it is taken off again for the tests
        // that follow.
        qApp->setStyleSheet(QString());
    }

    void parseJid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("resource");
        QTest::newRow("all parts") << "12@localhost/desk" << "localhost" << "12" << "desk";
        QTest::newRow("domain alone") << "search.localhost" << "search.localhost" << "" << "";
        QTest::newRow("no resource") << "12@localhost" << "localhost" << "12" << "";
        // Read with the row below, this fixes how the text is split: the first at sign ends the
        // node, even with a slash before it, and the first slash after that starts the resource.
        // So "12@localhost/x/y@z" gives 12, localhost and x/y@z.
        QTest::newRow("slash before the at") << "a/b@localhost/r" << "localhost" << "a/b" << "r";
        QTest::newRow("at in the resource") << "12@localhost/x/y@z" << "localhost" << "12" << "x/y@z";
        QTest::newRow("domain and resource") << "localhost/desk" << "localhost" << "" << "desk";
        QTest::newRow("empty") << "" << "" << "" << "";
    }

    void parseJid()
    {
        QFETCH(QString, text);
        QFETCH(QString, domain);
        QFETCH(QString, node);
        QFETCH(QString, resource);
        // The leading colons are needed because the test method of the same name hides the
        // function.
        const XMPPJid jid = ::parseJid(text);
        QCOMPARE(jid, XMPPJid(domain, node, resource));
        // Turning the address back into text must give the input exactly, so no separator may be
        // lost or added for an absent part.
        QCOMPARE(jid.toString(), text);
    }

    void parseJidRefusesOverLongParts()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ::parseJid(QString(1024, u'n') + QStringLiteral("@localhost")));
        // Without an at sign the whole text is the domain, so this covers the length check on that
        // part, as the line before does for the node.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ::parseJid(QString(1024, u'd')));
    }
};

// The style sheet test depends on the application type given here, since it casts qApp to it.
int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestFriendSearchWindow>(argc, argv);
}

#include "tst_friend_search_window.moc"
