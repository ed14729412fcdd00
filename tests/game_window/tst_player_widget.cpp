// The side bar's seat widgets: what a new one shows, the wind cell from the plain or the highlight
// strip, score and win texts by game type, the highlight's one-time side effects, the claim image
// per meld and ruleset, and the language change, also while the ready mark shows.

#include "marking_translator.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "game_values/meld.h"
#include "game_values/ruleset.h"
#include "game_window/empty_seat_widget.h"
#include "game_window/player_widget.h"

#include <QtTest>

#include <cmath>
#include <stdexcept>

namespace {

// Cuts one wind's cell out of a strip of cells 26 pixels wide and 21 high, laid side by side, so
// wind 3 starts at x = 78. The result is a QImage because the tests compare pictures with both ==
// and !=, and QImage does that by pixel content.
QImage cell(const QString& strip, int wind)
{
    return QPixmap(strip).copy(26 * wind, 0, 26, 21).toImage();
}

// A label without a pixmap gives a null image here, which differs from a loaded picture.
QImage shown(const QLabel* label)
{
    return label->pixmap().toImage();
}

// The text image as the widget's image label shows it.
QImage labelImage(const PlayerWidget& widget, const QString& name)
{
    // The label's real size goes into labelPicture(), so the expected image is fitted to the same
    // room as the one on screen. A change of the label's size in the form then needs no change
    // here.
    const QSize room = widget.form().claimLabel->size();
    const QImage image = PlayerWidget::labelPicture(name, room).toImage();
    return image;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a test
// but fills the table for the slot of the same name, which then runs once per row.
class TestPlayerWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newWidgetShowsOnlyNameAndAvatar();
    void formGeometry();
    void windCellFollowsTheHighlight_data();
    void windCellFollowsTheHighlight();
    void scoreTexts_data();
    void scoreTexts();
    void unknownGameTypeWarns();
    void highlightAppliesOnce();
    void claimImages_data();
    void claimImages();
    void invalidClaimThrows();
    void readyMarkAndClaimShareTheLabel();
    void languageChangeKeepsWhatTheLabelShows_data();
    void languageChangeKeepsWhatTheLabelShows();
    void emptySeatFollowsTheLanguage();
};

// Runs once before the first test. The text images start out English; the one test that switches
// them to Japanese sets them back at its end, so the other tests can rely on this state.
void TestPlayerWidget::initTestCase()
{
    setupSearchPaths({});
    setupLanguageSearchPaths(QStringLiteral("en"));
}

void TestPlayerWidget::newWidgetShowsOnlyNameAndAvatar()
{
    PlayerWidget widget;
    // isVisible() is true only when the widget and its ancestors are shown. Without show() the
    // checks for hidden parts would pass for a part that is merely waiting for its parent.
    widget.show();
    const Ui::PlayerWidget& ui = widget.form();
    QVERIFY(ui.nameLabel->isVisible());
    QVERIFY(ui.avatarLabel->isVisible());
    QVERIFY(widget.name().isEmpty());
    // The element type is spelled out so that pointers to different QWidget subclasses can stand
    // in one braced list. The object name in the failure message tells which part was visible.
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui.windLabel, ui.windText, ui.scoresAndWins,
                                                           ui.scoresAndWinsLabel, ui.claimLabel, ui.highlightLabel})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    QVERIFY(!widget.highlight());
    // The state is reachable through the getter and through the Qt property of the same name, and
    // both have to agree from the start.
    QVERIFY(!widget.property("highlight").toBool());
}

// Pins the fixed layout in pixels. The top row covers y 1 to 29 and the name starts at 30; the
// claim label ends at x = 163, which leaves the timer at 175 uncovered. The 99 by 47 room of the
// claim label is also the limit that claimImages() checks.
void TestPlayerWidget::formGeometry()
{
    PlayerWidget widget;
    const Ui::PlayerWidget& ui = widget.form();
    QCOMPARE(widget.size(), QSize(228, 98));
    QCOMPARE(widget.minimumSize(), QSize(228, 98));
    QCOMPARE(ui.nameLabel->geometry(), QRect(72, 30, 149, 20));
    QCOMPARE(ui.nameLabel->elideMode(), Qt::ElideRight);
    QVERIFY(ui.nameLabel->wordWrap());
    QCOMPARE(ui.avatarLabel->geometry(), QRect(4, 30, 64, 64));
    QCOMPARE(ui.timer->geometry(), QRect(175, 50, 35, 35));
    QCOMPARE(ui.claimLabel->geometry(), QRect(65, 50, 99, 47));
    QCOMPARE(ui.layoutWidget->geometry(), QRect(0, 1, 223, 29));
    QCOMPARE(ui.windLabel->minimumSize(), QSize(26, 21));
    EmptySeatWidget empty;
    // The empty seat is measured against the player widget and not against numbers, so resizing
    // only one of the two fails here.
    QCOMPARE(empty.size(), widget.size());
    QCOMPARE(empty.minimumSize(), widget.minimumSize());
    QCOMPARE(empty.form().label->alignment(), Qt::AlignCenter);
}

// The number is the cell's position in the strip as well as the wind, so a swapped cell or name
// shows up as a mismatch. Wind 2, West, gets its name checked in the language test.
void TestPlayerWidget::windCellFollowsTheHighlight_data()
{
    QTest::addColumn<int>("wind");
    QTest::addColumn<QString>("name");
    QTest::newRow("east") << 0 << "East";
    QTest::newRow("south") << 1 << "South";
    QTest::newRow("north") << 3 << "North";
}

void TestPlayerWidget::windCellFollowsTheHighlight()
{
    QFETCH(int, wind);
    QFETCH(QString, name);
    const QString plain = QStringLiteral("resources:/sb-winds.png");
    const QString lit = QStringLiteral("resources:/sb-winds-hilight.png");
    // These two checks guard the test itself: if the cells looked alike, the comparisons below
    // would pass with the wrong cell or the wrong strip.
    QVERIFY(cell(plain, 1) != cell(plain, 0));
    QVERIFY(cell(plain, wind) != cell(lit, wind));
    PlayerWidget widget;
    widget.setWind(wind);
    QCOMPARE(widget.wind(), wind);
    QCOMPARE(widget.form().windText->text(), name);
    QCOMPARE(shown(widget.form().windLabel), cell(plain, wind));
    // The wind is not set again here, so the widget must redraw the stored wind from the other
    // strip when the highlight changes, in both directions.
    widget.setHighlight(true);
    QCOMPARE(shown(widget.form().windLabel), cell(lit, wind));
    widget.setHighlight(false);
    QCOMPARE(shown(widget.form().windLabel), cell(plain, wind));
}

// A single hand shows the wins and ignores the score, so -40 with 3 wins gives 3. The other two
// types show the score: the number keeps its sign and grouping, while the noun's count has
// neither, as in -12 with 12pts and 1,500 with 1500pts. Type -1 leaves both texts empty.
void TestPlayerWidget::scoreTexts_data()
{
    QTest::addColumn<int>("gameType");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("wins");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("noun");
    QTest::newRow("single hand, 3 wins") << 0 << -40 << 3 << "3" << "3wins";
    QTest::newRow("single hand, 1 win") << 0 << 0 << 1 << "1" << "1wins";
    QTest::newRow("full game, -12") << 2 << -12 << 5 << "-12" << "12pts";
    QTest::newRow("tournament, 1500") << 1 << 1500 << 0 << "1,500" << "1500pts";
    QTest::newRow("no game type yet") << -1 << 7 << 7 << "" << "";
}

void TestPlayerWidget::scoreTexts()
{
    QFETCH(int, gameType);
    QFETCH(int, score);
    QFETCH(int, wins);
    QFETCH(QString, number);
    QFETCH(QString, noun);
    PlayerWidget widget;
    widget.setScore(score);
    widget.setWins(wins);
    // No warning for any of these types.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Score and wins were stored before the type was known, so this single call has to build both
    // texts from the stored values.
    widget.setGameType(static_cast<GameType::enum_t>(gameType));
    QCOMPARE(widget.form().scoresAndWins->text(), number);
    QCOMPARE(widget.form().scoresAndWinsLabel->text(), noun);
    // The score labels start hidden, and setting values does not matter for that; showScores()
    // decides. The row without a game type has a visible but empty label.
    widget.showScores(true);
    widget.show();
    QVERIFY(widget.form().scoresAndWins->isVisible());
}

void TestPlayerWidget::unknownGameTypeWarns()
{
    PlayerWidget widget;
    widget.setWins(2);
    widget.setGameType(GameType::SingleHand);
    // The expected message must be announced before the call that logs it. The test also fails if
    // the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "Unrecognized game_type: 7");
    widget.setGameType(static_cast<GameType::enum_t>(7));
    QVERIFY(widget.form().scoresAndWins->text().isEmpty());
    QVERIFY(widget.form().scoresAndWinsLabel->text().isEmpty());
    // Wins added while the type is unknown must still count: 2 + 2 gives the 4 that appears once
    // the type is valid again.
    widget.addWins(2);
    widget.setGameType(GameType::SingleHand);
    QCOMPARE(widget.form().scoresAndWins->text(), QStringLiteral("4"));
}

void TestPlayerWidget::highlightAppliesOnce()
{
    PlayerWidget widget;
    widget.show();
    widget.setHighlight(true);
    const Ui::PlayerWidget& ui = widget.form();
    QVERIFY(widget.property("highlight").toBool());
    // A style sheet with nothing but a comment holds no rules, yet setting it makes Qt restyle the
    // widget. Qt does not evaluate style selectors on a property again by itself when the property
    // changes.
    QCOMPARE(widget.styleSheet(), QStringLiteral("/* */"));
    QCOMPARE(ui.highlightLabel->geometry(), QRect(QPoint(0, 0), widget.size()));
    QVERIFY(ui.highlightLabel->isVisible());
    // The pie stays on top of the backdrop: directly above it among the siblings.
    const QObjectList& siblings = widget.children();
    QCOMPARE(siblings.indexOf(ui.highlightLabel) + 1, siblings.indexOf(ui.timer));
    // A second call does nothing: the timer raised meanwhile stays where it is.
    ui.timer->raise();
    widget.setHighlight(true);
    // children() lists sibling widgets from bottom to top and raise() moves one to the end. The
    // reference follows the live list, so the timer still being last proves that the second call
    // did not restack anything.
    QCOMPARE(siblings.indexOf(ui.timer), siblings.size() - 1);
    // Goes through the property system on purpose of coverage: the write must reach the same
    // setter and undo the style sheet and the backdrop.
    widget.setProperty("highlight", false);
    QVERIFY(!widget.highlight());
    QVERIFY(widget.styleSheet().isEmpty());
    QVERIFY(!ui.highlightLabel->isVisible());
}

// The ruleset picks between the two names of a meld: Riichi has its own, while Classic and
// International share the other. For a mahjong the win image decides first, so value 3 gives the
// tsumo picture even under Classic, and 0 falls back to the general one.
void TestPlayerWidget::claimImages_data()
{
    QTest::addColumn<int>("meld");
    QTest::addColumn<int>("ruleset");
    QTest::addColumn<int>("winImage");
    QTest::addColumn<QString>("image");
    QTest::newRow("chow, classic") << int(CHOW) << int(Ruleset::Classic) << 0 << "claim-chow";
    QTest::newRow("chow, riichi") << int(CHOW) << int(Ruleset::Riichi) << 0 << "claim-chii";
    QTest::newRow("pong, classic") << int(PONG) << int(Ruleset::Classic) << 0 << "claim-pong";
    QTest::newRow("pong, riichi") << int(PONG) << int(Ruleset::Riichi) << 0 << "claim-pon";
    QTest::newRow("kong, international") << int(KONG) << int(Ruleset::International) << 0 << "claim-kong";
    QTest::newRow("kong, riichi") << int(KONG) << int(Ruleset::Riichi) << 0 << "claim-kan";
    QTest::newRow("mahjong by discard") << int(MAHJONG) << int(Ruleset::Riichi) << 2 << "claim-ron";
    QTest::newRow("mahjong self-drawn, classic") << int(MAHJONG) << int(Ruleset::Classic) << 3 << "claim-tsumo";
    QTest::newRow("mahjong") << int(MAHJONG) << int(Ruleset::Classic) << 0 << "claim-mahjong";
    QTest::newRow("riichi") << int(RIICHI) << int(Ruleset::Riichi) << 0 << "claim-riichi";
}

void TestPlayerWidget::claimImages()
{
    QFETCH(int, meld);
    QFETCH(int, ruleset);
    QFETCH(int, winImage);
    QFETCH(QString, image);
    const QString name = QStringLiteral("textimages:%1.png").arg(image);
    // The name is checked apart from the widget, so a failure shows whether the choice of the
    // image or its display is wrong.
    QCOMPARE(PlayerWidget::claimImageName(meld, ruleset, winImage), name);
    PlayerWidget widget;
    widget.show();
    widget.showClaim(meld, ruleset, winImage);
    QVERIFY(widget.form().claimLabel->isVisible());
    QCOMPARE(shown(widget.form().claimLabel), labelImage(widget, name));
    // Fitted into the label without distortion.
    const QSize full = QPixmap(name).size();
    const QSize fitted = widget.form().claimLabel->pixmap().size();
    QVERIFY(fitted.width() <= 99 && fitted.height() <= 47);
    // A picture scaled to fit touches the label's edge on at least one side; one that is small
    // enough may also stay at its full size.
    QVERIFY(fitted.width() == 99 || fitted.height() == 47 || fitted == full);
    // Whole pixels shift the ratio a little: 99 by 47 is 2.11 and 99 by 46 is 2.15, so the
    // tolerance of 0.1 covers a rounded side.
    QVERIFY(std::abs(double(fitted.width()) / fitted.height() - double(full.width()) / full.height()) < 0.1);
    widget.hideClaim();
    QVERIFY(!widget.form().claimLabel->isVisible());
}

// PONG_TO_KONG has the value 4, which the message must carry. The failure after the call is needed
// because a showClaim() that simply returned would otherwise pass.
void TestPlayerWidget::invalidClaimThrows()
{
    PlayerWidget widget;
    try {
        widget.showClaim(PONG_TO_KONG, Ruleset::Classic, 0);
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("invalid claim meld 4"));
    }
}

// Ready mark and claim use one label and the later call wins. Taking the ready mark away hides the
// label even though a claim picture had replaced the mark.
void TestPlayerWidget::readyMarkAndClaimShareTheLabel()
{
    PlayerWidget widget;
    widget.show();
    widget.setReady(true);
    QCOMPARE(shown(widget.form().claimLabel), labelImage(widget, QStringLiteral("textimages:ready.png")));
    widget.showClaim(PONG, Ruleset::Classic, 0);
    QCOMPARE(shown(widget.form().claimLabel), labelImage(widget, QStringLiteral("textimages:claim-pong.png")));
    widget.setReady(false);
    QVERIFY(!widget.form().claimLabel->isVisible());
}

// In the first row no claim was ever shown, so a language change that reloads the last claim's
// picture instead of the ready mark would fail there.
void TestPlayerWidget::languageChangeKeepsWhatTheLabelShows_data()
{
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QString>("image");
    QTest::newRow("ready mark, no claim before") << true << "ready";
    QTest::newRow("claim") << false << "claim-kong";
}

void TestPlayerWidget::languageChangeKeepsWhatTheLabelShows()
{
    QFETCH(bool, ready);
    QFETCH(QString, image);
    PlayerWidget widget;
    widget.show();
    widget.setWind(2);
    widget.setGameType(GameType::SingleHand);
    if (ready)
        widget.setReady(true);
    else
        widget.showClaim(KONG, Ruleset::Classic, 0);
    // The image path has to change before the translator is installed, because the widget reloads
    // its picture on the language change that the installation sets off. In the other order it
    // would read the English file again.
    setupLanguageSearchPaths(QStringLiteral("ja"));
    mahjong::test::MarkingTranslator marking({QStringLiteral("PlayerWidget"), QStringLiteral("Mahjong")});
    marking.install();
    const QString japanese = QStringLiteral(":/default/text-images/ja/%1.png").arg(image);
    QVERIFY(QFile::exists(japanese));
    QVERIFY(widget.form().claimLabel->isVisible());
    QCOMPARE(shown(widget.form().claimLabel), labelImage(widget, japanese));
    // Makes sure that the Japanese and the default picture differ; otherwise the check above could
    // not tell a reload from a stale image.
    QVERIFY(labelImage(widget, japanese) != labelImage(widget, QStringLiteral(":/default/text-images/%1.png").arg(image)));
    // Wind 2 and the win count of 0 have to survive the change: the marked texts are built again
    // from the stored values, not reset to the form's.
    QCOMPARE(widget.form().windText->text(), QStringLiteral("<West>"));
    QCOMPARE(widget.form().scoresAndWinsLabel->text(), QStringLiteral("<0wins>"));
    marking.remove();
    setupLanguageSearchPaths(QStringLiteral("en"));
}

// The seat exists before the translator does, so its text must follow both the installation and
// the removal without any call from outside.
void TestPlayerWidget::emptySeatFollowsTheLanguage()
{
    EmptySeatWidget seat;
    QCOMPARE(seat.form().label->text(), QStringLiteral("Waiting for player"));
    mahjong::test::MarkingTranslator marking({QStringLiteral("EmptySeatWidget")});
    marking.install();
    QCOMPARE(seat.form().label->text(), QStringLiteral("<Waiting for player>"));
    marking.remove();
    QCOMPARE(seat.form().label->text(), QStringLiteral("Waiting for player"));
}

MAHJONG_TEST_MAIN_WIDGETS(TestPlayerWidget)

#include "tst_player_widget.moc"
