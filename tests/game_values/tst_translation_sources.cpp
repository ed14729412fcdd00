/*
 * Runs Qt's lupdate over the base and game_values sources and checks which texts it extracted.
 * initTestCase does the costly part once: it writes a .ts file into a temporary directory, reads
 * it as XML and fills a set of messages and a count for one context. The other tests just look
 * things up in that result. Should initTestCase fail, Qt Test runs none of them, so they never
 * work on a half-read file.
 */
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <set>
#include <tuple>

namespace {

// A message is identified by all three parts, as in Qt's translation lookup: "Bamboo" as a suit
// and "Bamboo" as a flower are two entries. The order exists so that std::set can hold them.
struct SourceText
{
    QString context;
    QString source;
    QString comment;
    bool operator<(const SourceText& other) const
    {
        return std::tie(context, source, comment) < std::tie(other.context, other.source, other.comment);
    }
};

} // namespace

// The texts of the formatting helpers and the game values must stay visible to lupdate: a text
// built at run time or passed through a variable would never reach the translators.
class TestTranslationSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void textIsFound_data();
    void textIsFound();
    void everyScoringElementIsFound();

private:
    std::set<SourceText> texts_;
    // Counts messages as they are read, so unlike the set it would also count a repeated one.
    int scoresCount_ = 0;
};

void TestTranslationSources::initTestCase()
{
    // The tool is taken from the Qt installation in use and not from the PATH. If it is missing,
    // the failure message is the path that was tried.
    const QString lupdate = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    QVERIFY2(QFile::exists(lupdate), qPrintable(lupdate));
    const QDir sources(QDir::cleanPath(QStringLiteral(MAHJONG_TEST_DATA_DIR "/../../../src")));
    // The directory is deleted when this function returns, so the file has to be read completely
    // here.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // lupdate merges into an existing file and can keep entries whose text is gone from the
    // sources; a new file holds what this run found.
    const QString ts = dir.filePath(QStringLiteral("check.ts"));

    QProcess process;
    process.start(lupdate, {sources.filePath(QStringLiteral("base")), sources.filePath(QStringLiteral("game_values")),
                            QStringLiteral("-ts"), ts});
    // False on a timeout and also when the process could not start, so no separate check of the
    // start is needed.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);

    QFile file(ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    SourceText current;
    while (!xml.atEnd()) {
        xml.readNext();
        // A message is stored at its end tag because its source and comment arrive as child
        // elements after the start tag.
        if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            texts_.insert(current);
            scoresCount_ += current.context == QLatin1String("Scores");
        } else if (xml.isStartElement()) {
            // The context's name comes before its messages and stays in force until the next name.
            // Each message start builds a new record, so a message without a comment can't inherit
            // the one before it.
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("message"))
                current = SourceText{context, QString(), QString()};
            else if (xml.name() == QLatin1String("source"))
                current.source = xml.readElementText();
            else if (xml.name() == QLatin1String("comment"))
                current.comment = xml.readElementText();
        }
    }
    // The loop also ends when the XML is malformed, because atEnd() turns true on an error;
    // without this check a cut-off file would pass for a complete one.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

void TestTranslationSources::textIsFound_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("comment");

    QTest::newRow("not available") << "Utils" << "N/A" << "";
    QTest::newRow("undefined") << "Utils" << "<undefined>" << "";
    // This row and the next share the source text and differ in the comment, so finding one of
    // them says nothing about the other.
    QTest::newRow("ellipsis") << "Utils" << "..." << "";
    QTest::newRow("ellipsis character") << "Utils" << "..." << "the ellipsis character";
    QTest::newRow("days") << "MahjongApplication" << "%Ln day(s)" << "";
    QTest::newRow("seconds") << "MahjongApplication" << "%Ln s" << "";
    // The same pattern appears three times, told apart by the comment, so that each pair of units
    // can be translated on its own.
    QTest::newRow("days and hours") << "MahjongApplication" << "%1 and %2" << "Days and hours";
    QTest::newRow("hours and minutes") << "MahjongApplication" << "%1 and %2" << "Hours and minutes";
    QTest::newRow("minutes and seconds") << "MahjongApplication" << "%1 and %2" << "Minutes and seconds";
    QTest::newRow("suit tile") << "Mahjong" << "%1 %L2" << "Suit and number, e.g. Bamboo 7";
    QTest::newRow("flower tile") << "Mahjong" << "%1 %L2" << "Flower and number, e.g. Orchid 3";
    QTest::newRow("season tile") << "Mahjong" << "%1 %L2" << "Season and number, e.g. Winter 2";
    QTest::newRow("bamboo suit") << "Mahjong" << "Bamboo" << "suit";
    QTest::newRow("bamboo flower") << "Mahjong" << "Bamboo" << "flower";
    QTest::newRow("wind") << "Mahjong" << "Prevalent wind: North" << "";
    QTest::newRow("face down") << "Mahjong" << "Concealed" << "";
    QTest::newRow("ruleset") << "TableInfo" << "EMA Riichi" << "";
    // The leading space belongs to the text and has to match, since the lookup compares whole
    // strings.
    QTest::newRow("suffix") << "TableInfo" << " east only" << "";
    QTest::newRow("full game of two rounds") << "TableInfo" << "Full game" << "two wind rounds";
    QTest::newRow("full game of four rounds") << "TableInfo" << "Full game" << "four wind rounds";
    QTest::newRow("suffix of two rounds") << "TableInfo" << " full game" << "two wind rounds";
    QTest::newRow("suffix of four rounds") << "TableInfo" << " full game" << "four wind rounds";
    QTest::newRow("speed") << "TableInfo" << "%Ln second(s)" << "";
    QTest::newRow("no amount") << "TableValue" << "-" << "";
    QTest::newRow("reserved") << "TableValue" << "%1 (%2 reserved)" << "";
    QTest::newRow("max win") << "TableValue" << "max win: %1" << "";
    QTest::newRow("fourth place") << "TableValue" << "4th %1" << "";
    QTest::newRow("seated") << "TableCapacity" << "%L2 of %L3 players seated" << "";
    QTest::newRow("status") << "TournamentInfo" << "Aborted" << "";
    QTest::newRow("unknown points") << "Scores" << "UNKNOWN SCORE NAME" << "";
    QTest::newRow("unknown doubles") << "Scores" << "UNKNOWN DOUBLE NAME" << "";
}

void TestTranslationSources::textIsFound()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, comment);
    // A set holds a key at most once, so this tests presence and not uniqueness.
    QVERIFY(texts_.count(SourceText{context, source, comment}) == 1);
}

// The total changes with each scoring text added or removed, so the number has to be adjusted
// along with the names. The two for unknown elements are also looked up by textIsFound.
void TestTranslationSources::everyScoringElementIsFound()
{
    // 157 element names and the two names of unknown elements.
    QCOMPARE(scoresCount_, 159);
}

MAHJONG_TEST_MAIN_CORE(TestTranslationSources)
#include "tst_translation_sources.moc"
