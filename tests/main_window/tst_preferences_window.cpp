// The preferences page: each game option read from the settings and written the moment its box
// changes (and nothing else written), the lobby music that follows the sound box, the compact-view
// signal, the tile designs applied to the real TileGraphics with the preview drawn from them, stored
// indexes out of range, the language list, re-translation, the own picture from the player
// directory, the single avatar chooser with its upload through the directory to a scripted chat
// server and back, and the page's texts on the tab's lacquer with the client's style sheets.
#include "test_main.h"

#include "logged_in_client.h"
#include "rendered_text.h"

#include "app/mahjong_application.h"
#include "base/search_paths.h"
#include "base/settings.h"
#include "base/translations_manager.h"
#include "connection/cm.h"
#include "game_window/sound_player.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_painter.h"
#include "graphics/tileset_cache.h"
#include "app/message_box.h"
#include "main_window/avatar.h"
#include "main_window/avatar_dialog.h"
#include "main_window/preferences_window.h"
#include "player_db/player_db.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using ModelessMsgBox::MsgBox;

namespace {

// Directory and the chat tests both log this player in. Tests that need a different player use
// ownPid + 1, so that id must stay unused by the own player.
constexpr qint32 ownPid = 10234;

// storedSettings() takes its snapshots from this list, so an option the page writes under a new
// key has to be added here. The language key, game/language, is left out, which is why the last
// test expects one key more than this list holds.
const QStringList gameKeys = {QStringLiteral("game/autoPass"),   QStringLiteral("game/autoPopdownScoreDialog"),
                              QStringLiteral("game/sound"),      QStringLiteral("game/animations"),
                              QStringLiteral("game/compactView"), QStringLiteral("game/showtableinvites"),
                              QStringLiteral("game/tileface"),   QStringLiteral("game/tileblank")};

// What the settings hold under the page's keys; an absent key is an invalid value.
QMap<QString, QVariant> storedSettings()
{
    QSettings settings;
    QMap<QString, QVariant> values;
    // Walking the fixed list instead of allKeys() gives an unwritten key an entry as well.
    // Comparing two of these maps then shows a key that was newly written, not only one whose
    // value changed.
    for (const QString& key : gameKeys)
        values[key] = settings.value(key);
    return values;
}

// A player directory whose chat connection is down, after the login of the own player.
struct Directory
{
    // The body runs once all members below are built, so db already has its connection objects
    // when the player is set.
    Directory() { db.setOwnPlayer(ownPid, QStringLiteral("Ann")); }

    // The order of these members matters: db takes the addresses of cm and xmpp, so it is declared
    // last, is built after them and is destroyed before them.
    ConnectionManager cm{false};
    XMPPClient xmpp;
    PlayerDb db{&cm, &xmpp};
};

// The page on a dark ground like the main window's tab pane, on the given directory or its own.
struct Page
{
    // Stored options have to be in the settings before a Page is built, because the widgets take
    // their first state during construction. A directory passed in must outlive the Page, so tests
    // declare it earlier.
    explicit Page(TranslationsManager& translations, PlayerDb* playerDb = nullptr)
    {
        // The style sheet below selects by this name. With it the dark ground applies to the pane
        // alone, and the page's own widgets keep their own look.
        pane.setObjectName(QStringLiteral("tabPane"));
        pane.setStyleSheet(QStringLiteral("#tabPane { background-color: #1b2a23; }"));
        auto* layout = new QVBoxLayout(&pane);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new PreferencesWindow(&translations, playerDb ? playerDb : &directory.db, &pane);
        layout->addWidget(page);
        pane.resize(548, 614);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
    }

    template<class T>
    T* child(const QString& name) const
    {
        // A name without a matching widget of that type gives null, and most helpers below use the
        // result unchecked. The names must therefore match the form's object names exactly.
        return page->findChild<T*>(name);
    }
    QCheckBox* box(const QString& name) const { return child<QCheckBox>(name); }
    // A click on the box's indicator (its middle may lie beyond the text, where clicks do nothing).
    void click(const QString& name) const
    {
        QCheckBox* target = box(name);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
    }
    QComboBox* faces() const { return child<QComboBox>(QStringLiteral("tileFaceSelection")); }
    QComboBox* backs() const { return child<QComboBox>(QStringLiteral("tileBlankSelection")); }
    QComboBox* languages() const { return child<QComboBox>(QStringLiteral("languageSelection")); }
    QImage avatar() const { return child<QLabel>(QStringLiteral("avatarLabel"))->pixmap().toImage(); }
    // The click is handled before mouseClick() returns, so the chooser can be looked up at once;
    // the result is null when none opened. Callers keep it in a QPointer, since the dialog may be
    // deleted while they still watch it.
    AvatarDialog* openChooser() const
    {
        QTest::mouseClick(child<QPushButton>(QStringLiteral("setAvatarButton")), Qt::LeftButton);
        return page->findChild<AvatarDialog*>();
    }

    // Declared before pane so that it is destroyed after it: the pane takes the page with it as
    // its child, and the page holds a pointer into this directory.
    Directory directory;
    QWidget pane;
    PreferencesWindow* page = nullptr;
};

// A picture replayed onto a transparent image big enough for any tile at scale 1.
QImage replayed(const QPicture& picture)
{
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    return image;
}

template<class Paint>
QImage drawn(Paint paint)
{
    // Size, format and transparent ground match those in replayed(). Only then can a tile painted
    // directly be equal, pixel for pixel, to one replayed from a label's picture.
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

struct Preview
{
    // What the three preview labels show, as pixels: a declared tile with its face up, one with
    // its back up, and a hidden tile. Both the expected and the shown set use this form, so they
    // can be compared field by field.
    QImage front;
    QImage back;
    QImage hidden;
};

// The three preview tiles as the designs of those indexes draw them.
Preview expectedPreview(int blankIndex, int faceIndex)
{
    // A painter of its own, not the one TileGraphics has installed, keeps the expected images
    // independent of what the page did or failed to do. Both indexes go through at(), so they must
    // lie within the lists of designs.
    TilePainter tiles;
    tiles.setTileImages(loadOrRenderTileImages(TileGraphics::tileBlanks().at(blankIndex).path,
                                               TileGraphics::tileFaces().at(faceIndex).path, 1.0));
    // Tile 0 gives the face and 255 the back. verifyTileSet() passes the same arguments to the
    // installed painter, so a change here has to be made there too.
    return {drawn([&](QPainter& p) { tiles.paintDeclared(&p, QPoint(0, 0), 0, 0, false); }),
            drawn([&](QPainter& p) { tiles.paintDeclared(&p, QPoint(0, 0), 255, 0, false); }),
            drawn([&](QPainter& p) { tiles.paintHidden(&p, QPoint(0, 0), 1); })};
}

Preview shownPreview(const Page& f)
{
    // The labels hold recorded QPictures, which cannot be compared with each other, so each is
    // replayed into an image first.
    const auto picture = [&](const char* name) { return replayed(f.child<QLabel>(QString::fromLatin1(name))->picture()); };
    return {picture("tileFront"), picture("tileBack"), picture("hiddenTileRight")};
}

// The designs TileGraphics has installed, and the preview, are those of these indexes.
void verifyTileSet(const Page& f, int blankIndex, int faceIndex)
{
    // One expected set is checked against two things: the labels of the page and the painter
    // shared by the whole client. A page that drew the right preview without installing the
    // designs would pass the first three comparisons and fail the last two.
    const Preview expected = expectedPreview(blankIndex, faceIndex);
    const Preview shown = shownPreview(f);
    QCOMPARE(shown.front, expected.front);
    QCOMPARE(shown.back, expected.back);
    QCOMPARE(shown.hidden, expected.hidden);
    const TilePainter* installed = TileGraphics::get()->basePainter();
    QCOMPARE(drawn([&](QPainter& p) { installed->paintDeclared(&p, QPoint(0, 0), 0, 0, false); }), expected.front);
    QCOMPARE(drawn([&](QPainter& p) { installed->paintDeclared(&p, QPoint(0, 0), 255, 0, false); }), expected.back);
}

// Wraps every text of the page's form and of the tile names in brackets.
class BracketTranslator : public QTranslator
{
public:
    // A QTranslator that has loaded no file counts as empty, and installTranslator() then returns
    // false and announces no language change. Answering false here makes this one work without a
    // file.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        const QByteArray c(context);
        // A null string tells Qt to go on to the next translator or the source text, so texts of
        // other contexts stay without brackets.
        if (c != "PreferencesView" && c != "TileGraphics")
            return QString();
        return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
    }
};

// Both images in one format, so that equal pixels compare equal.
QImage comparable(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The chat server's side of vCards: an upload is stored and answered as accepted (or refused),
// and a request for the own card gets the stored one.
struct VCardStore
{
    // Read at each request through the captured pointer, so a test may change it even after
    // answer() was handed to the peer.
    bool refuseUploads = false;
    // The whole vCard element of the last accepted upload, ready to be put inside a reply. Empty
    // means that nothing was uploaded yet, and a request is then answered with item-not-found.
    QByteArray stored;

    ScriptedXmppPeer::Answer answer()
    {
        // The returned function keeps a pointer to this store, so the store must stay at its
        // address and outlive the peer that calls it.
        return [this](const QDomElement& iq) -> QByteArray {
            const QDomElement card = iq.firstChildElement();
            // An element without a child has a null card, whose namespace is empty, so it leaves
            // here as well.
            if (iq.localName() != u"iq" || card.namespaceURI() != u"vcard-temp")
                return {};
            // Every reply repeats the id of its request, by which an XMPP client matches the two.
            const QByteArray id = iq.attribute(QStringLiteral("id")).toUtf8();
            if (iq.attribute(QStringLiteral("type")) == u"set") {
                // Refusing comes before the card is stored, so a refused upload leaves the earlier
                // card, or none, in place for later requests.
                if (refuseUploads)
                    return "<iq type='error' id='" + id
                           + "'><error type='cancel'><not-allowed xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
                const QDomElement photo = card.firstChildElement(QStringLiteral("PHOTO"));
                // Only the type and the base64 data of the photo are kept. An upload with type
                // image/png and data QUJD is stored as a PHOTO holding just those two values, and
                // a later request gets exactly that card back.
                stored = "<vCard xmlns='vcard-temp'><PHOTO><TYPE>" + photo.firstChildElement(QStringLiteral("TYPE")).text().toUtf8()
                         + "</TYPE><BINVAL>" + photo.firstChildElement(QStringLiteral("BINVAL")).text().toUtf8()
                         + "</BINVAL></PHOTO></vCard>";
                return "<iq type='result' id='" + id + "'/>";
            }
            // A reply about a card must come from the address that was asked, so the request's
            // recipient becomes the sender.
            const QByteArray to = iq.attribute(QStringLiteral("to")).toUtf8();
            if (stored.isEmpty())
                return "<iq type='error' id='" + id + "' from='" + to
                       + "'><error type='cancel'><item-not-found xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
            return "<iq type='result' id='" + id + "' from='" + to + "'>" + stored + "</iq>";
        };
    }
};

// A player directory on a chat client logged in at a scripted server that keeps vCards.
struct ChatDirectory
{
    bool logIn()
    {
        // The answers are set before the login, so that no vCard request can arrive at a peer that
        // does not know them yet. The own player is set last, when the directory can ask for the
        // card over a working connection.
        xmpp.peer.setAnswer(store.answer());
        if (!xmpp.logIn())
            return false;
        db.setOwnPlayer(ownPid, QStringLiteral("Ann"));
        return true;
    }

    // Declared first and so destroyed last, because the peer inside xmpp holds a function that
    // points to this store.
    VCardStore store;
    LoggedInClient xmpp;
    ConnectionManager cm{false};
    PlayerDb db{&cm, &xmpp.client};
};

} // namespace

// The cases share state that outlives a page: the settings, the looping sound, the installed tile
// designs, the override cursor and the application's style sheet. init() resets the first three
// and cleanup() deals with the other two, so the cases do not depend on their order. A test that
// touches further global state has to reset it there too.
class TestPreferencesWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test takes a slot ending in _data as the table of the test with the same name, and runs
    // init() and cleanup() around each row, not once per test.
    void boxesShowTheStoredOptionsAndWriteBackTrue_data();
    void boxesShowTheStoredOptionsAndWriteBackTrue();
    void eachBoxWritesOnlyItsKeyAtOnceAndAFreshPageReadsIt_data();
    void eachBoxWritesOnlyItsKeyAtOnceAndAFreshPageReadsIt();
    void soundBoxStartsAndStopsTheLobbyMusic();
    void storedSoundOffPlaysNothing();
    void compactViewIsAnnouncedAfterItWasWritten();
    void tileListsShowTheStoredDesignsWithoutWritingThem();
    void storedTileIndexOutOfRangeShowsTheFirstEntry_data();
    void storedTileIndexOutOfRangeShowsTheFirstEntry();
    void pickingAFaceKeepsTheBackAndRepaintsThePreview();
    void pickingABackKeepsTheFace();
    void languageListOffersTheTranslationsAndSwitches();
    void unavailableLanguageLeavesTheFirstEntry();
    void languageChangeRetranslatesTheFormAndTileNames();
    void avatarButtonOpensOneChooserKeptCentred();
    void ownPictureIsShownAndOnlyItsUpdateEndsTheChooser();
    void chosenAvatarIsUploadedShownAndEndsTheChooser();
    void failedUploadEndsTheWaitAndKeepsTheChooser_data();
    void failedUploadEndsTheWaitAndKeepsTheChooser();
    void textsAreReadableWithTheStyleSheets();
    void everyKeyThePageWritesIsInTheTable();
};

void TestPreferencesWindow::initTestCase()
{
    // The rendered tile sets go to this process's private cache folder, so each is drawn once.
    QStandardPaths::setTestModeEnabled(false);
}

void TestPreferencesWindow::init()
{
    QSettings().clear();
    setupSearchPaths({});
    // The player is one object for the whole process. Music left looping by an earlier case would
    // make storedSoundOffPlaysNothing() fail, although its own page started nothing.
    SoundPlayer::instance()->stop(SoundPlayer::LobbyMusic);
    // Every case starts from the first designs.
    TileGraphics::get()->setTileSet(0, 0);
}

void TestPreferencesWindow::cleanup()
{
    // An upload shows a wait cursor for the whole application; a case that ends with it still set
    // fails here.
    QVERIFY(!QApplication::overrideCursor());
    qApp->setStyleSheet(QString());
}

void TestPreferencesWindow::boxesShowTheStoredOptionsAndWriteBackTrue_data()
{
    // The values in each row follow the order of these columns. byDefault must equal what the page
    // assumes when the key is absent, and eachBoxWritesOnlyItsKeyAtOnceAndAFreshPageReadsIt() uses
    // the same table.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("byDefault");
    QTest::newRow("auto pass") << "autoPassCheckBox" << "game/autoPass" << true;
    QTest::newRow("auto-close score dialogs") << "autoPopdownScoreDialog" << "game/autoPopdownScoreDialog" << false;
    QTest::newRow("sounds") << "inGameSoundCheckBox" << "game/sound" << true;
    QTest::newRow("animations") << "animationsCheckBox" << "game/animations" << true;
    QTest::newRow("compact view") << "compactViewBox" << "game/compactView" << false;
    QTest::newRow("table invites") << "tableInvitesCheckBox" << "game/showtableinvites" << true;
}

void TestPreferencesWindow::boxesShowTheStoredOptionsAndWriteBackTrue()
{
    QFETCH(QString, box);
    QFETCH(QString, key);
    QFETCH(bool, byDefault);
    TranslationsManager translations;
    // The invalid value stands for an absent key. For auto pass it gives a checked box and a
    // stored true afterwards; for the score dialogs, which are off by default, it gives an
    // unchecked box and a key that is still absent.
    for (const QVariant& stored : {QVariant(), QVariant(true), QVariant(false)}) {
        // init() runs once per row, not per round of this loop. Without clearing here, the value
        // from the round before would still be stored.
        QSettings().clear();
        if (stored.isValid())
            QSettings().setValue(key, stored);
        const bool expected = stored.isValid() ? stored.toBool() : byDefault;
        Page f(translations);
        QCOMPARE(f.box(box)->isChecked(), expected);
        // A box that starts checked has written its (unchanged) value; an unchecked one nothing.
        const QVariant after = QSettings().value(key);
        if (expected)
            QCOMPARE(after, QVariant(true));
        else
            QCOMPARE(after, stored);
    }
}

void TestPreferencesWindow::eachBoxWritesOnlyItsKeyAtOnceAndAFreshPageReadsIt_data()
{
    boxesShowTheStoredOptionsAndWriteBackTrue_data();
}

void TestPreferencesWindow::eachBoxWritesOnlyItsKeyAtOnceAndAFreshPageReadsIt()
{
    QFETCH(QString, box);
    QFETCH(QString, key);
    QFETCH(bool, byDefault);
    TranslationsManager translations;
    {
        Page f(translations);
        // The snapshot is taken after the page was built, because building it already writes true
        // for each box that starts checked. Those writes must not count as effects of the click.
        QMap<QString, QVariant> expected = storedSettings();
        // The box starts at its default, so the first click gives the opposite and the second the
        // default again: false, then true for auto pass.
        for (const bool checked : {!byDefault, byDefault}) {
            f.click(box);
            QCOMPARE(f.box(box)->isChecked(), checked);
            // Just this entry changes in the expected map, while the comparison covers all the
            // keys, so a click that wrote another option as well would fail.
            expected[key] = checked;
            QCOMPARE(storedSettings(), expected);
        }
        // A third click leaves the value that is not the default. The fresh page below can show it
        // only by reading the settings, not by falling back on its default.
        f.click(box);
    }
    Page fresh(translations);
    QCOMPARE(fresh.box(box)->isChecked(), !byDefault);
    QCOMPARE(QSettings().value(key), QVariant(!byDefault));
}

void TestPreferencesWindow::soundBoxStartsAndStopsTheLobbyMusic()
{
    TranslationsManager translations;
    SoundPlayer* sounds = SoundPlayer::instance();
    Page f(translations);
    QCOMPARE(sounds->loopingId(), int(SoundPlayer::LobbyMusic));
    QCheckBox* box = f.box(QStringLiteral("inGameSoundCheckBox"));
    box->setChecked(false);
    QCOMPARE(sounds->loopingId(), -1);
    QCOMPARE(QSettings().value(QStringLiteral("game/sound")), QVariant(false));
    // Back on while another page (a table) is in front: the music loops again at once.
    f.page->hide();
    // setChecked() reports the change on a hidden box too, so the test needs no mouse click on a
    // page that is not shown.
    box->setChecked(true);
    QCOMPARE(sounds->loopingId(), int(SoundPlayer::LobbyMusic));
    QCOMPARE(QSettings().value(QStringLiteral("game/sound")), QVariant(true));
}

void TestPreferencesWindow::storedSoundOffPlaysNothing()
{
    QSettings().setValue(QStringLiteral("game/sound"), false);
    TranslationsManager translations;
    Page f(translations);
    // init() stopped any earlier loop, so -1 means that this page has not started one.
    QCOMPARE(SoundPlayer::instance()->loopingId(), -1);
}

void TestPreferencesWindow::compactViewIsAnnouncedAfterItWasWritten()
{
    TranslationsManager translations;
    Page f(translations);
    // Each entry pairs the announced state with what the settings held at that moment. The slot
    // runs inside the emit, so a signal sent before the write would record {true, invalid} for the
    // first click instead of {true, true}.
    QList<std::pair<bool, QVariant>> announced;
    connect(f.page, &PreferencesWindow::compactViewChanged, f.page, [&](bool compact) {
        announced.append({compact, QSettings().value(QStringLiteral("game/compactView"))});
    });
    f.click(QStringLiteral("compactViewBox"));
    f.click(QStringLiteral("compactViewBox"));
    const QList<std::pair<bool, QVariant>> expected = {{true, QVariant(true)}, {false, QVariant(false)}};
    QCOMPARE(announced, expected);
    // Other boxes do not announce it.
    f.click(QStringLiteral("animationsCheckBox"));
    QCOMPARE(announced.size(), 2);
}

void TestPreferencesWindow::tileListsShowTheStoredDesignsWithoutWritingThem()
{
    QSettings().setValue(QStringLiteral("game/tileblank"), 3);
    TranslationsManager translations;
    // Created before the page, so it counts the changes made during construction. Exactly one is
    // expected, even though two lists are filled and set to their entries.
    QSignalSpy changes(TileGraphics::get(), &TileGraphics::tileGraphicsChanged);
    Page f(translations);
    QCOMPARE(f.backs()->count(), 5);
    QCOMPARE(f.faces()->count(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(f.backs()->itemText(i), TileGraphics::tileBlankNames().at(i));
        QCOMPARE(f.faces()->itemText(i), TileGraphics::tileFaceNames().at(i));
    }
    QCOMPARE(f.backs()->currentIndex(), 3);
    QCOMPARE(f.faces()->currentIndex(), 0);
    QCOMPARE(changes.size(), 1);
    verifyTileSet(f, 3, 0);
    QCOMPARE(QSettings().value(QStringLiteral("game/tileblank")), QVariant(3));
    // Showing the first face because nothing is stored must not turn that default into a stored
    // choice.
    QVERIFY(!QSettings().contains(QStringLiteral("game/tileface")));
}

void TestPreferencesWindow::storedTileIndexOutOfRangeShowsTheFirstEntry_data()
{
    // Each list has five entries, so 0 to 4 are valid; 5 and -1 are the nearest values outside on
    // either side.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("face 9") << "game/tileface" << QVariant(9);
    QTest::newRow("face -1") << "game/tileface" << QVariant(-1);
    QTest::newRow("face 5, one past the last") << "game/tileface" << QVariant(5);
    QTest::newRow("back 9") << "game/tileblank" << QVariant(9);
    QTest::newRow("back -1") << "game/tileblank" << QVariant(-1);
}

void TestPreferencesWindow::storedTileIndexOutOfRangeShowsTheFirstEntry()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QSettings().setValue(key, stored);
    // Start from other designs, so that applying the first ones shows.
    TileGraphics::get()->setTileSet(3, 0);
    TranslationsManager translations;
    Page f(translations);
    QCOMPARE(f.faces()->currentIndex(), 0);
    QCOMPARE(f.backs()->currentIndex(), 0);
    verifyTileSet(f, 0, 0);
    // The first entry is only shown in its place: the value out of range stays in the settings
    // until an entry is picked.
    QCOMPARE(QSettings().value(key), stored);
    // Picking an entry stores it.
    f.faces()->setCurrentIndex(2);
    // The list already stood at 0, and setting a combo box to its current index reports no change.
    // Going by way of 2 makes 0 a real pick.
    f.faces()->setCurrentIndex(0);
    QCOMPARE(QSettings().value(QStringLiteral("game/tileface")), QVariant(0));
}

void TestPreferencesWindow::pickingAFaceKeepsTheBackAndRepaintsThePreview()
{
    QSettings().setValue(QStringLiteral("game/tileblank"), 3);
    TranslationsManager translations;
    Page f(translations);
    const Preview before = shownPreview(f);
    // Created after the page, so the change made while building it is not counted, only the one
    // from the pick.
    QSignalSpy changes(TileGraphics::get(), &TileGraphics::tileGraphicsChanged);
    f.faces()->setCurrentIndex(2);
    QCOMPARE(QSettings().value(QStringLiteral("game/tileface")), QVariant(2));
    QCOMPARE(QSettings().value(QStringLiteral("game/tileblank")), QVariant(3));
    QCOMPARE(changes.size(), 1);
    verifyTileSet(f, 3, 2);
    // The face changed, and so did every picture that shows one; the back tile keeps its back.
    const Preview after = shownPreview(f);
    QVERIFY(after.front != before.front);
    QCOMPARE(after.back, before.back);
}

void TestPreferencesWindow::pickingABackKeepsTheFace()
{
    QSettings().setValue(QStringLiteral("game/tileface"), 2);
    TranslationsManager translations;
    Page f(translations);
    const Preview before = shownPreview(f);
    f.backs()->setCurrentIndex(3);
    QCOMPARE(QSettings().value(QStringLiteral("game/tileblank")), QVariant(3));
    QCOMPARE(QSettings().value(QStringLiteral("game/tileface")), QVariant(2));
    verifyTileSet(f, 3, 2);
    const Preview after = shownPreview(f);
    QVERIFY(after.back != before.back);
    // The hidden tile is seen from behind, so a new back has to show on it as well as on the back
    // tile.
    QVERIFY(after.hidden != before.hidden);
}

void TestPreferencesWindow::languageListOffersTheTranslationsAndSwitches()
{
    TranslationsManager translations;
    // Set before the page is built, so the list has to find the current language instead of
    // stopping at its first entry.
    QVERIFY(translations.setLanguage(QStringLiteral("ja")));
    Page f(translations);
    QComboBox* list = f.languages();
    const auto available = translations.availableLanguages();
    QVERIFY(available.size() >= 2);
    QCOMPARE(list->count(), int(available.size()));
    for (int i = 0; i < list->count(); ++i) {
        QCOMPARE(list->itemText(i), available[i].second);
        QCOMPARE(list->itemData(i, Qt::UserRole).toString(), available[i].first);
    }
    QCOMPARE(list->currentData().toString(), QStringLiteral("ja"));
    // A combo box selects its first item by itself when it is filled. This shows that filling the
    // list did not switch the language.
    QCOMPARE(translations.language(), QStringLiteral("ja"));

    const int english = list->findData(QStringLiteral("en"));
    // findData() gives -1 for a language that is not in the list, and setting that index would
    // merely clear the selection.
    QVERIFY(english >= 0);
    list->setCurrentIndex(english);
    QCOMPARE(translations.language(), QStringLiteral("en"));
    QCOMPARE(QSettings().value(QStringLiteral("game/language")).toString(), QStringLiteral("en"));
}

void TestPreferencesWindow::unavailableLanguageLeavesTheFirstEntry()
{
    TranslationsManager translations;
    QVERIFY(translations.language().isEmpty());
    Page f(translations);
    QVERIFY(f.languages()->count() >= 2);
    QCOMPARE(f.languages()->currentIndex(), 0);
    // The first entry is shown only because the list has to show something; it must be neither
    // applied nor stored as if the player had chosen it.
    QVERIFY(translations.language().isEmpty());
    QVERIFY(!QSettings().contains(QStringLiteral("game/language")));
}

void TestPreferencesWindow::languageChangeRetranslatesTheFormAndTileNames()
{
    QSettings().setValue(QStringLiteral("game/tileface"), 2);
    QSettings().setValue(QStringLiteral("game/tileblank"), 3);
    TranslationsManager translations;
    Page f(translations);
    // Collected before the translator is installed, to show later that the names of the languages
    // stay as they were.
    QStringList languageNames;
    for (int i = 0; i < f.languages()->count(); ++i)
        languageNames << f.languages()->itemText(i);

    // The application does not take ownership of a translator, so it has to live for as long as it
    // is installed.
    auto translator = std::make_unique<BracketTranslator>();
    QVERIFY(QCoreApplication::installTranslator(translator.get()));
    // The language change reaches the windows as a posted event.
    QTRY_COMPARE(f.box(QStringLiteral("autoPassCheckBox"))->text(), QStringLiteral("[Auto pass]"));
    // Only the check above waits. These follow at once, so the form's texts and the tile names
    // have to be renewed together.
    QCOMPARE(f.child<QGroupBox>(QStringLiteral("groupBox"))->title(), QStringLiteral("[Game]"));
    QCOMPARE(f.child<QGroupBox>(QStringLiteral("tileGraphics"))->title(), QStringLiteral("[Tile graphics]"));
    QCOMPARE(f.child<QPushButton>(QStringLiteral("setAvatarButton"))->text(), QStringLiteral("[Choose avatar...]"));
    QCOMPARE(f.faces()->itemText(2), QStringLiteral("[Without numbers]"));
    QCOMPARE(f.backs()->itemText(4), QStringLiteral("[Dark wood]"));
    // The selection survives the new texts, and a count of still five shows that the names were
    // replaced, not added a second time.
    QCOMPARE(f.faces()->currentIndex(), 2);
    QCOMPARE(f.backs()->currentIndex(), 3);
    QCOMPARE(f.faces()->count(), 5);
    QStringList shownNames;
    for (int i = 0; i < f.languages()->count(); ++i)
        shownNames << f.languages()->itemText(i);
    QCOMPARE(shownNames, languageNames);
    // Re-translating selects nothing, so nothing is written.
    QCOMPARE(QSettings().value(QStringLiteral("game/tileface")), QVariant(2));

    // Removing a translator announces a language change too, which must bring back the source
    // texts.
    QVERIFY(QCoreApplication::removeTranslator(translator.get()));
    QTRY_COMPARE(f.faces()->itemText(2), QStringLiteral("Without numbers"));
    QCOMPARE(f.box(QStringLiteral("compactViewBox"))->text(), QStringLiteral("Alternative view (bigger tiles)"));
}

void TestPreferencesWindow::avatarButtonOpensOneChooserKeptCentred()
{
    TranslationsManager translations;
    Page f(translations);
    QPushButton* button = f.child<QPushButton>(QStringLiteral("setAvatarButton"));
    QTest::mouseClick(button, Qt::LeftButton);
    QList<AvatarDialog*> choosers = f.page->findChildren<AvatarDialog*>();
    QCOMPARE(choosers.size(), 1);
    // The pointer becomes null when the dialog is deleted, which is how the test sees below that
    // closing the chooser also destroys it.
    QPointer<AvatarDialog> chooser = choosers.first();
    QVERIFY(chooser->isVisible());
    // QRect::center() rounds to whole pixels, so odd and even sizes can be one pixel apart in each
    // direction, 1 + 1 = 2 together. The comparison needs the chooser's geometry in the page's
    // coordinates, so it must be a child widget of the page and not a window.
    const auto centred = [&] {
        return (chooser->geometry().center() - f.page->rect().center()).manhattanLength() <= 2;
    };
    QVERIFY(centred());

    QTest::mouseClick(button, Qt::LeftButton);
    // Comparing the pointer, not just the count, shows that the second click keeps the open
    // chooser instead of replacing it.
    QCOMPARE(f.page->findChildren<AvatarDialog*>(), QList<AvatarDialog*>{chooser.data()});

    f.pane.resize(900, 800);
    QTRY_VERIFY(centred());

    chooser->close();
    QTRY_VERIFY(!chooser);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.page->findChildren<AvatarDialog*>().size(), 1);
}

void TestPreferencesWindow::ownPictureIsShownAndOnlyItsUpdateEndsTheChooser()
{
    TranslationsManager translations;
    Page f(translations);
    QCOMPARE(comparable(f.avatar()), comparable(PlayerDb::defaultPicture(ownPid).toImage()));
    // Two null images would be equal as well, so the comparison above proves something only
    // together with this.
    QVERIFY(!f.avatar().isNull());
    QPointer<AvatarDialog> chooser = f.openChooser();
    QVERIFY(chooser);
    // The signals are emitted by hand, without any upload. The events are processed before the
    // check so that a chooser wrongly told to close would be gone by then.
    emit f.directory.db.playerPictureUpdate(ownPid + 1);
    QCoreApplication::processEvents();
    QVERIFY(chooser && chooser->isVisible());
    emit f.directory.db.playerPictureUpdate(ownPid);
    QTRY_VERIFY(!chooser);
    QCOMPARE(comparable(f.avatar()), comparable(PlayerDb::defaultPicture(ownPid).toImage()));
}

void TestPreferencesWindow::chosenAvatarIsUploadedShownAndEndsTheChooser()
{
    ChatDirectory chat;
    QVERIFY(chat.logIn());
    TranslationsManager translations;
    Page f(translations, &chat.db);
    // The own card was asked for and not found: the default stands in.
    QCOMPARE(comparable(f.avatar()), comparable(PlayerDb::defaultPicture(ownPid).toImage()));

    QPointer<AvatarDialog> chooser = f.openChooser();
    auto* view = chooser->findChild<QListView*>(QStringLiteral("avatarView"));
    const QModelIndex chosen = view->model()->index(6, 0);
    view->setCurrentIndex(chosen);
    // Copied before the click on OK, because the model belongs to the chooser, which is gone by
    // the time the page's picture is compared.
    const QImage picture = chosen.data().value<Avatar>().image();
    QSignalSpy uploaded(&chat.db, &PlayerDb::changePictureOk);
    QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    // The click is handled before mouseClick() returns, so the wait cursor must already be set,
    // before the server has answered.
    QVERIFY(QApplication::overrideCursor());
    // Accepted, then read back from the server's card: the page shows it and the chooser is done.
    QTRY_VERIFY_WITH_TIMEOUT(!chooser, 10000);
    QCOMPARE(uploaded.size(), 1);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(comparable(f.avatar()), comparable(picture));
    QVERIFY(f.page->findChildren<MsgBox*>().isEmpty());
}

void TestPreferencesWindow::failedUploadEndsTheWaitAndKeepsTheChooser_data()
{
    QTest::addColumn<bool>("chatUp");
    QTest::newRow("chat connection down") << false;
    QTest::newRow("upload refused") << true;
}

void TestPreferencesWindow::failedUploadEndsTheWaitAndKeepsTheChooser()
{
    QFETCH(bool, chatUp);
    ChatDirectory chat;
    // Matters only in the row with the chat up; in the other row no login takes place and the
    // upload does not reach this store.
    chat.store.refuseUploads = true;
    if (chatUp)
        QVERIFY(chat.logIn());
    else
        chat.db.setOwnPlayer(ownPid, QStringLiteral("Ann"));
    TranslationsManager translations;
    Page f(translations, &chat.db);
    QPointer<AvatarDialog> chooser = f.openChooser();
    QSignalSpy failed(&chat.db, &PlayerDb::changePictureFailed);
    QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    // The refusal takes a round trip to the scripted server, so the test waits for up to ten
    // seconds. Just one failure may be reported per attempt.
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(chooser && chooser->isVisible());
    // The failure is told in a single box, while the chooser stays open for another try and the
    // page keeps the picture it had.
    QCOMPARE(f.pane.findChildren<MsgBox*>().size(), 1);
    QCOMPARE(comparable(f.avatar()), comparable(PlayerDb::defaultPicture(ownPid).toImage()));
}

void TestPreferencesWindow::textsAreReadableWithTheStyleSheets()
{
    // The cast relies on main(), which runs these tests on a MahjongApplication. The style sheet
    // applies to the whole application, so cleanup() has to take it off again.
    static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
    TranslationsManager translations;
    Page f(translations);
    QCoreApplication::processEvents();
    for (const char* name : {"label_5", "label_6", "label"})
        QVERIFY2(mahjong::test::showsReadableText(f.child<QLabel>(QString::fromLatin1(name))), name);
    // Found by type instead of by name, so a box added to the form later is checked too.
    for (QCheckBox* box : f.page->findChildren<QCheckBox*>())
        QVERIFY2(mahjong::test::showsReadableText(box), qPrintable(box->objectName()));
    QVERIFY(mahjong::test::showsReadableText(f.child<QPushButton>(QStringLiteral("setAvatarButton"))));
    // The preview shows the tiles.
    for (const char* name : {"tileFront", "tileBack", "hiddenTileRight"})
        QVERIFY2(mahjong::test::showsReadableText(f.child<QLabel>(QString::fromLatin1(name)), 100, 60), name);
}

// Whatever the page writes is a setting of the table, which every reader reads with the same default.
void TestPreferencesWindow::everyKeyThePageWritesIsInTheTable()
{
    TranslationsManager translations;
    {
        Page f(translations);
        for (const char* box : {"autoPassCheckBox", "autoPopdownScoreDialog", "inGameSoundCheckBox",
                                "animationsCheckBox", "compactViewBox", "tableInvitesCheckBox"}) {
            // Two clicks change the option and change it back, so its key is written whether the
            // box starts on or off.
            f.click(QLatin1String(box));
            f.click(QLatin1String(box));
        }
        // Both lists start at 0 after init(), so picking 1 is a change and is written.
        f.faces()->setCurrentIndex(1);
        f.backs()->setCurrentIndex(1);
        // Picking two languages one after the other makes at least one of them a change, whichever
        // entry the list starts with. The test ends in English.
        f.languages()->setCurrentIndex(f.languages()->findData(QStringLiteral("ja")));
        f.languages()->setCurrentIndex(f.languages()->findData(QStringLiteral("en")));
        QCOMPARE(translations.language(), QStringLiteral("en"));
    }
    const QStringList written = QSettings().allKeys();
    // Eight game keys and the language make nine. A smaller number means that an option was not
    // written, a larger one that the page writes a key this test does not know.
    QCOMPARE(written.size(), gameKeys.size() + 1);
    for (const QString& key : written)
        QVERIFY2(setting::find(key), qPrintable(key));
}

int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestPreferencesWindow>(argc, argv);
}
#include "tst_preferences_window.moc"
