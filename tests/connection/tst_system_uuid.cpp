/*
 * Checks an identifier made from the hardware addresses of a machine's network interfaces. The
 * data-driven test compares the digest of given address lists with fixed texts; the other takes
 * the identifier of the running machine from the singleton and recomputes it from the interfaces
 * Qt lists.
 */
#include "test_main.h"

#include "connection/system_uuid.h"

#include <QNetworkInterface>
#include <QRegularExpression>
#include <QtTest>

class TestSystemUuid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void digestOfAddresses_data();
    void digestOfAddresses();
    void machineIdentifierIsStableAndWellFormed();
};

void TestSystemUuid::digestOfAddresses_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("uuid");
    QTest::newRow("no interfaces") << QStringList() << "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";
    // A null address adds nothing to the joined text, so the result equals that of an empty list.
    QTest::newRow("interface without address") << QStringList{QString()} << "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";
    // The address texts are joined without separator.
    QTest::newRow("two interfaces and a loopback")
        << QStringList{"00:11:22:33:44:55", "", "AA:BB:CC:DD:EE:FF"} << "CDMyaYKooUWF19B/IUfpuGcwn5Q=";
    QTest::newRow("order counts") << QStringList{"AA:BB:CC:DD:EE:FF", "00:11:22:33:44:55"}
                                  << "rtZGZ/Ei8+X1cGFB2dEd6GZ+cbs=";
    QTest::newRow("one text") << QStringList{"AA:BB:CC:DD:EE:FF00:11:22:33:44:55"} << "rtZGZ/Ei8+X1cGFB2dEd6GZ+cbs=";
}

void TestSystemUuid::digestOfAddresses()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, uuid);
    QCOMPARE(QString::fromStdString(SystemUuid::fromHardwareAddresses(addresses)), uuid);
}

void TestSystemUuid::machineIdentifierIsStableAndWellFormed()
{
    SystemUuid* first = Singleton<SystemUuid>::instance();
    QCOMPARE(Singleton<SystemUuid>::instance(), first);
    const std::string uuid = first->uuid();
    QCOMPARE(first->uuid(), uuid);
    // Twenty bytes in Base64 take 27 characters and one "=" of padding, 28 in all.
    QCOMPARE(uuid.size(), 28u);
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]{27}=$")).match(QString::fromStdString(uuid)).hasMatch());

    QStringList addresses;
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces())
        addresses << networkInterface.hardwareAddress();
    // Since order counts, this holds only while both listings name the same interfaces in the same
    // order.
    QCOMPARE(uuid, SystemUuid::fromHardwareAddresses(addresses));
}

MAHJONG_TEST_MAIN_CORE(TestSystemUuid)
#include "tst_system_uuid.moc"
