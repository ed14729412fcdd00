// The engine's switches: the client's added after the user's, never twice, never over the user's.
#include "main_window/web_engine_flags.h"
#include "test_main.h"

#include <QTest>

// Checks the switch string that webEngineFlags builds from the user's own switches and the
// software-rendering choice. Each data row gives both inputs and the exact bytes expected, so
// order and spacing count too.
class TstWebEngineFlags : public QObject
{
    Q_OBJECT

private slots:
    void flags_data();
    void flags();
};

void TstWebEngineFlags::flags_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<bool>("software");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("none, hardware") << QByteArray() << false << QByteArray("--renderer-process-limit=1");
    QTest::newRow("none, software") << QByteArray() << true
                                    << QByteArray("--disable-gpu --renderer-process-limit=1");
    QTest::newRow("user's first") << QByteArray("--lang=de") << true
                                  << QByteArray("--lang=de --disable-gpu --renderer-process-limit=1");
    // Switches are matched by name, not value: the user's limit of 4 suppresses the added limit of
    // 1.
    QTest::newRow("user's limit wins") << QByteArray("--renderer-process-limit=4") << false
                                       << QByteArray("--renderer-process-limit=4");
    // Blanks at the ends go, the double blank inside stays, and only the process limit is
    // appended.
    QTest::newRow("user's switch not repeated") << QByteArray(" --disable-gpu  --foo ") << true
                                                << QByteArray("--disable-gpu  --foo --renderer-process-limit=1");
    // A plain substring search would find --disable-gpu inside the longer name and wrongly leave
    // it out.
    QTest::newRow("a longer name is another switch") << QByteArray("--disable-gpu-compositing") << true
        << QByteArray("--disable-gpu-compositing --disable-gpu --renderer-process-limit=1");
}

void TstWebEngineFlags::flags()
{
    QFETCH(QByteArray, user);
    QFETCH(bool, software);
    QFETCH(QByteArray, expected);
    QCOMPARE(webEngineFlags(user, software), expected);
}

MAHJONG_TEST_MAIN_CORE(TstWebEngineFlags)
#include "tst_web_engine_flags.moc"
