// The settings table: the keys and defaults users' stored settings carry, each once; an unset key reads as
// its default through the typed reader; a stored value, also one written as text, reads back.

#include "test_main.h"

#include "base/settings.h"

#include <QSet>
#include <QSettings>
#include <QSize>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    // The stored names and defaults, as earlier versions of the client wrote and read them.
    void keysAndDefaultsStayAsStored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("byDefault");
        const auto row = [](const char* key, const QVariant& byDefault) {
            QTest::newRow(key) << QString::fromLatin1(key) << byDefault;
        };
        row("game/autoPass", true);
        row("game/autoPopdownScoreDialog", false);
        row("game/sound", true);
        row("game/animations", true);
        row("game/compactView", false);
        row("game/showtableinvites", true);
        row("game/tileface", 0);
        row("game/tileblank", 0);
        row("game/language", QString());
        row("game/windowSize", QSize(1024, 768));
        row("game/windowFullscreen", true);
        row("game/lobbyTab", 0);
        row("login/userName", QString());
        row("tables/seatsGivenUp", QStringList());
        row("tables/seatsWanted", QStringList());
        row("connection/stallTimeoutMs", 30000);
        for (const char* key : {"lobby/classic", "lobby/international", "lobby/riichi", "lobby/singlehand",
                                "lobby/fullgame", "lobby/eastonly", "lobby/level1buyin", "lobby/level2buyin",
                                "lobby/level3buyin", "lobby/playforfree", "lobby/viewallavailabletables",
                                "mttlobby/classic", "mttlobby/international", "mttlobby/riichi", "mttlobby/level1buyin",
                                "mttlobby/level2buyin", "mttlobby/level3buyin", "mttlobby/nobuyin",
                                "mttlobby/viewallavailabletournaments"})
            row(key, true);
    }

    void keysAndDefaultsStayAsStored()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, byDefault);
        const setting::Entry* entry = setting::find(key);
        QVERIFY2(entry, qPrintable(key));
        QCOMPARE(entry->defaultVariant(), byDefault);
        // Unset, the typed reader gives the default, and reading writes nothing.
        QCOMPARE(entry->storedVariant(), byDefault);
        QVERIFY(!QSettings().contains(key));
    }

    void everyKeyOnce()
    {
        QSet<QString> keys;
        for (const setting::Entry* entry : setting::all()) {
            QVERIFY2(!keys.contains(entry->key()), qPrintable(entry->key()));
            keys.insert(entry->key());
        }
        QCOMPARE(keys.size(), 35);
        QVERIFY(!setting::find(QStringLiteral("game/unknown")));
    }

    // What a stored settings file holds, INI text included, reads back typed.
    void storedValuesReadBack()
    {
        QVERIFY(setting::sound.value());
        QSettings().setValue(setting::sound.key(), QStringLiteral("false"));
        QCOMPARE(setting::sound.value(), false);
        setting::sound.setValue(true);
        QCOMPARE(QSettings().value(QStringLiteral("game/sound")), QVariant(true));
        QCOMPARE(setting::sound.value(), true);
        QSettings().setValue(QStringLiteral("game/tileface"), QStringLiteral("3"));
        QCOMPARE(setting::tileFace.value(), 3);
        setting::windowSize.setValue(QSize(800, 600));
        QCOMPARE(setting::windowSize.value(), QSize(800, 600));
    }
};

MAHJONG_TEST_MAIN_CORE(TestSettings)
#include "tst_settings.moc"
