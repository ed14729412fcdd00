// The preferences page: each game option read from the settings and written the moment its box
// changes (and nothing else written), the lobby music that follows the sound box, the compact-view
// signal, the tile designs applied to the real TileGraphics with the preview drawn from them, stored
// indexes out of range, the language list, re-translation, the single avatar chooser, and its texts
// on the tab's lacquer with the client's style sheets.
#include "test_main.h"

#include "rendered_text.h"

#include "app/mahjong_application.h"
#include "base/search_paths.h"
#include "base/translations_manager.h"
#include "game_window/sound_player.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_painter.h"
#include "graphics/tileset_cache.h"
#include "main_window/avatar_dialog.h"
#include "main_window/preferences_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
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

namespace {

const QStringList gameKeys = {QStringLiteral("game/autoPass"),   QStringLiteral("game/autoPopdownScoreDialog"),
                              QStringLiteral("game/sound"),      QStringLiteral("game/animations"),
                              QStringLiteral("game/compactView"), QStringLiteral("game/showtableinvites"),
                              QStringLiteral("game/tileface"),   QStringLiteral("game/tileblank")};

// What the settings hold under the page's keys; an absent key is an invalid value.
QMap<QString, QVariant> storedSettings()
{
    QSettings settings;
    QMap<QString, QVariant> values;
    for (const QString& key : gameKeys)
        values[key] = settings.value(key);
    return values;
}

// The page on a dark ground like the main window's tab pane.
struct Page
{
    explicit Page(TranslationsManager& translations)
    {
        pane.setObjectName(QStringLiteral("tabPane"));
        pane.setStyleSheet(QStringLiteral("#tabPane { background-color: #1b2a23; }"));
        auto* layout = new QVBoxLayout(&pane);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new PreferencesWindow(&translations, &pane);
        layout->addWidget(page);
        pane.resize(548, 614);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
    }

    template<class T>
    T* child(const QString& name) const
    {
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
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

struct Preview
{
    QImage front;
    QImage back;
    QImage hidden;
};

// The three preview tiles as the designs of those indexes draw them.
Preview expectedPreview(int blankIndex, int faceIndex)
{
    TilePainter tiles;
    tiles.setTileImages(loadOrRenderTileImages(TileGraphics::tileBlanks().at(blankIndex).path,
                                               TileGraphics::tileFaces().at(faceIndex).path, 1.0));
    return {drawn([&](QPainter& p) { tiles.paintDeclared(&p, QPoint(0, 0), 0, 0, false); }),
            drawn([&](QPainter& p) { tiles.paintDeclared(&p, QPoint(0, 0), 255, 0, false); }),
            drawn([&](QPainter& p) { tiles.paintHidden(&p, QPoint(0, 0), 1); })};
}

Preview shownPreview(const Page& f)
{
    const auto picture = [&](const char* name) { return replayed(f.child<QLabel>(QString::fromLatin1(name))->picture()); };
    return {picture("tileFront"), picture("tileBack"), picture("hiddenTileRight")};
}

// The designs TileGraphics has installed, and the preview, are those of these indexes.
void verifyTileSet(const Page& f, int blankIndex, int faceIndex)
{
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
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        const QByteArray c(context);
        if (c != "PreferencesView" && c != "TileGraphics")
            return QString();
        return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
    }
};

} // namespace

class TestPreferencesWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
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
    void textsAreReadableWithTheStyleSheets();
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
    SoundPlayer::instance()->stop(SoundPlayer::LobbyMusic);
    // Every case starts from the first designs.
    TileGraphics::get()->setTileSet(0, 0);
}

void TestPreferencesWindow::cleanup()
{
    QVERIFY(!QApplication::overrideCursor());
    qApp->setStyleSheet(QString());
}

void TestPreferencesWindow::boxesShowTheStoredOptionsAndWriteBackTrue_data()
{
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
    for (const QVariant& stored : {QVariant(), QVariant(true), QVariant(false)}) {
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
        QMap<QString, QVariant> expected = storedSettings();
        for (const bool checked : {!byDefault, byDefault}) {
            f.click(box);
            QCOMPARE(f.box(box)->isChecked(), checked);
            expected[key] = checked;
            QCOMPARE(storedSettings(), expected);
        }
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
    box->setChecked(true);
    QCOMPARE(sounds->loopingId(), int(SoundPlayer::LobbyMusic));
    QCOMPARE(QSettings().value(QStringLiteral("game/sound")), QVariant(true));
}

void TestPreferencesWindow::storedSoundOffPlaysNothing()
{
    QSettings().setValue(QStringLiteral("game/sound"), false);
    TranslationsManager translations;
    Page f(translations);
    QCOMPARE(SoundPlayer::instance()->loopingId(), -1);
}

void TestPreferencesWindow::compactViewIsAnnouncedAfterItWasWritten()
{
    TranslationsManager translations;
    Page f(translations);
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
    QVERIFY(!QSettings().contains(QStringLiteral("game/tileface")));
}

void TestPreferencesWindow::storedTileIndexOutOfRangeShowsTheFirstEntry_data()
{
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
    QCOMPARE(QSettings().value(key), stored);
    // Picking an entry stores it.
    f.faces()->setCurrentIndex(2);
    f.faces()->setCurrentIndex(0);
    QCOMPARE(QSettings().value(QStringLiteral("game/tileface")), QVariant(0));
}

void TestPreferencesWindow::pickingAFaceKeepsTheBackAndRepaintsThePreview()
{
    QSettings().setValue(QStringLiteral("game/tileblank"), 3);
    TranslationsManager translations;
    Page f(translations);
    const Preview before = shownPreview(f);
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
    QVERIFY(after.hidden != before.hidden);
}

void TestPreferencesWindow::languageListOffersTheTranslationsAndSwitches()
{
    TranslationsManager translations;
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
    QCOMPARE(translations.language(), QStringLiteral("ja"));

    const int english = list->findData(QStringLiteral("en"));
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
    QVERIFY(translations.language().isEmpty());
    QVERIFY(!QSettings().contains(QStringLiteral("game/language")));
}

void TestPreferencesWindow::languageChangeRetranslatesTheFormAndTileNames()
{
    QSettings().setValue(QStringLiteral("game/tileface"), 2);
    QSettings().setValue(QStringLiteral("game/tileblank"), 3);
    TranslationsManager translations;
    Page f(translations);
    QStringList languageNames;
    for (int i = 0; i < f.languages()->count(); ++i)
        languageNames << f.languages()->itemText(i);

    auto translator = std::make_unique<BracketTranslator>();
    QVERIFY(QCoreApplication::installTranslator(translator.get()));
    // The language change reaches the windows as a posted event.
    QTRY_COMPARE(f.box(QStringLiteral("autoPassCheckBox"))->text(), QStringLiteral("[Auto pass]"));
    QCOMPARE(f.child<QGroupBox>(QStringLiteral("groupBox"))->title(), QStringLiteral("[Game]"));
    QCOMPARE(f.child<QGroupBox>(QStringLiteral("tileGraphics"))->title(), QStringLiteral("[Tile graphics]"));
    QCOMPARE(f.child<QPushButton>(QStringLiteral("setAvatarButton"))->text(), QStringLiteral("[Choose avatar...]"));
    QCOMPARE(f.faces()->itemText(2), QStringLiteral("[Without numbers]"));
    QCOMPARE(f.backs()->itemText(4), QStringLiteral("[Dark wood]"));
    QCOMPARE(f.faces()->currentIndex(), 2);
    QCOMPARE(f.backs()->currentIndex(), 3);
    QCOMPARE(f.faces()->count(), 5);
    QStringList shownNames;
    for (int i = 0; i < f.languages()->count(); ++i)
        shownNames << f.languages()->itemText(i);
    QCOMPARE(shownNames, languageNames);
    // Re-translating selects nothing, so nothing is written.
    QCOMPARE(QSettings().value(QStringLiteral("game/tileface")), QVariant(2));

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
    QPointer<AvatarDialog> chooser = choosers.first();
    QVERIFY(chooser->isVisible());
    const auto centred = [&] {
        return (chooser->geometry().center() - f.page->rect().center()).manhattanLength() <= 2;
    };
    QVERIFY(centred());

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.page->findChildren<AvatarDialog*>(), QList<AvatarDialog*>{chooser.data()});

    f.pane.resize(900, 800);
    QTRY_VERIFY(centred());

    chooser->close();
    QTRY_VERIFY(!chooser);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.page->findChildren<AvatarDialog*>().size(), 1);
}

void TestPreferencesWindow::textsAreReadableWithTheStyleSheets()
{
    static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
    TranslationsManager translations;
    Page f(translations);
    QCoreApplication::processEvents();
    for (const char* name : {"label_5", "label_6", "label"})
        QVERIFY2(mahjong::test::showsReadableText(f.child<QLabel>(QString::fromLatin1(name))), name);
    for (QCheckBox* box : f.page->findChildren<QCheckBox*>())
        QVERIFY2(mahjong::test::showsReadableText(box), qPrintable(box->objectName()));
    QVERIFY(mahjong::test::showsReadableText(f.child<QPushButton>(QStringLiteral("setAvatarButton"))));
    // The preview shows the tiles.
    for (const char* name : {"tileFront", "tileBack", "hiddenTileRight"})
        QVERIFY2(mahjong::test::showsReadableText(f.child<QLabel>(QString::fromLatin1(name)), 100, 60), name);
}

int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestPreferencesWindow>(argc, argv);
}
#include "tst_preferences_window.moc"
