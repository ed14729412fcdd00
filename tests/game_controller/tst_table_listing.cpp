// docs/table_records.md lists every cell of the table records' table: it is the listing the table gives now.

#include "test_main.h"

#include "game_controller/table_records.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestTableListing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theListingInDocsIsTheTables();
};

void TestTableListing::theListingInDocsIsTheTables()
{
    // The source tree's docs, beside this test's folder of data.
    QFile file(QDir::cleanPath(QStringLiteral(MAHJONG_TEST_DATA_DIR "/../../../docs/table_records.md")));
    QVERIFY2(file.open(QIODevice::ReadOnly), "docs/table_records.md is missing");
    const QString stored = QString::fromUtf8(file.readAll());
    const QString generated = TableRecords::listing();
    if (stored != generated) {
        // The first line that differs, to read beside the table's change.
        const QStringList a = stored.split(QLatin1Char('\n')), b = generated.split(QLatin1Char('\n'));
        qsizetype k = 0;
        while (k < a.size() && k < b.size() && a[k] == b[k])
            ++k;
        qWarning().noquote() << "line" << k + 1 << "in docs:" << a.value(k) << "\nfrom the table:" << b.value(k);
    }
    QVERIFY2(stored == generated, "docs/table_records.md is not the table's listing: run "
                                  "build/test/tools/table_records_listing > docs/table_records.md");
}

MAHJONG_TEST_MAIN_CORE(TestTableListing)
#include "tst_table_listing.moc"
