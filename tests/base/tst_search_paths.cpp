#include "test_main.h"

#include "base/search_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray contents(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

class TestSearchPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Jadewick"));
        QCoreApplication::setApplicationName(QStringLiteral("Jadewick-saffrell"));
    }

    void withoutCommandLineEachPrefixHasOnlyItsBuiltInEntries()
    {
        setupSearchPaths({});
        QCOMPARE(QDir::searchPaths(QStringLiteral("resources")), (QStringList{":saffrell/", ":default/"}));
        QCOMPARE(QDir::searchPaths(QStringLiteral("translations")), QStringList{"resources:/translations"});
        QCOMPARE(QDir::searchPaths(QStringLiteral("avatars")), QStringList{"resources:avatars"});

        const QString executableDir = QCoreApplication::applicationDirPath();
        const QStringList sounds = QDir::searchPaths(QStringLiteral("sounds"));
        QVERIFY(!sounds.isEmpty());
        QCOMPARE(sounds.first(), executableDir + "/../Resources");
        QVERIFY(sounds.contains(executableDir + "/sounds"));
        QVERIFY(sounds.contains(QDir::cleanPath(executableDir + "/../share/Jadewick/Jadewick-saffrell/sounds")));
        QCOMPARE(sounds.size(), QSet<QString>(sounds.begin(), sounds.end()).size());
    }

    void settingUpTwiceGivesTheSameLists()
    {
        setupSearchPaths({"/a"});
        setupSearchPaths({});
        QCOMPARE(QDir::searchPaths(QStringLiteral("resources")), (QStringList{":saffrell/", ":default/"}));
    }

    void fileInBothTreesResolvesToThePartnerTree()
    {
        setupSearchPaths({});
        QCOMPARE(contents(QStringLiteral("resources:/probe.txt")), QByteArray("partner tree\n"));
        QCOMPARE(contents(QStringLiteral("resources:probe.txt")), QByteArray("partner tree\n"));
        QCOMPARE(contents(QStringLiteral("resources:/default-only.txt")), QByteArray("default only\n"));
    }

    void builtInTranslationsAreFoundThroughTheResourcesPrefix()
    {
        setupSearchPaths({});
        QVERIFY(QFile::exists(QStringLiteral("translations:mahjong_ja.qm")));
        QVERIFY(QFile::exists(QStringLiteral(":default/translations/mahjong_ja.qm")));
    }

    void missingResourceGivesAnEmptyImageSilently()
    {
        setupSearchPaths({});
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(QImage(QStringLiteral("resources:score_dialog.png")).isNull());
    }

    void commandLineDirectoriesComeFirstForEveryFixedPrefix()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        setupSearchPaths({first.path(), second.path()});
        for (const char* prefix : {"resources", "translations", "avatars", "sounds"}) {
            const QStringList list = QDir::searchPaths(QString::fromLatin1(prefix));
            QVERIFY2(list.size() > 2, prefix);
            QCOMPARE(list.mid(0, 2), (QStringList{first.path(), second.path()}));
        }
        QCOMPARE(QDir::searchPaths(QStringLiteral("resources")).mid(2), (QStringList{":saffrell/", ":default/"}));
        QCOMPARE(QDir::searchPaths(QStringLiteral("translations")).mid(2), QStringList{"resources:/translations"});
        QCOMPARE(QDir::searchPaths(QStringLiteral("avatars")).mid(2), QStringList{"resources:avatars"});
    }

    void commandLineDirectoryReplacesBuiltInFiles()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("probe.txt"), "command line\n");
        writeFile(dir.filePath("mahjong_ja.qm"), "replaced");
        writeFile(dir.filePath("hover"), "sound");
        writeFile(dir.filePath("avatar1.png"), "avatar");
        setupSearchPaths({dir.path()});

        QCOMPARE(contents(QStringLiteral("resources:/probe.txt")), QByteArray("command line\n"));
        QCOMPARE(contents(QStringLiteral("translations:mahjong_ja.qm")), QByteArray("replaced"));
        QCOMPARE(contents(QStringLiteral("sounds:/hover")), QByteArray("sound"));
        QCOMPARE(contents(QStringLiteral("avatars:avatar1.png")), QByteArray("avatar"));
        // Files the directory lacks still come from the trees.
        QCOMPARE(contents(QStringLiteral("resources:/default-only.txt")), QByteArray("default only\n"));
        QVERIFY(QFile::exists(QStringLiteral("translations:mahjong_zh.qm")));
    }

    void translationsSubdirectoryOfACommandLineDirectoryIsSearched()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("translations/mahjong_zh.qm"), "nested");
        setupSearchPaths({dir.path()});
        QCOMPARE(contents(QStringLiteral("translations:mahjong_zh.qm")), QByteArray("nested"));
    }

    void languageSearchPathsPreferTheLanguageSubdirectory()
    {
        setupLanguageSearchPaths(QStringLiteral("ja"));
        QCOMPARE(QDir::searchPaths(QStringLiteral("textimages")),
                 (QStringList{"resources:/text-images/ja", "resources:/text-images"}));
        QCOMPARE(QDir::searchPaths(QStringLiteral("localwww")), (QStringList{"resources:/www/ja", "resources:/www"}));
    }

    void languageSearchPathsResolveThroughTheTrees()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("text-images/claim-pong.png"), "english");
        writeFile(dir.filePath("text-images/ja/claim-pong.png"), "japanese");
        setupSearchPaths({dir.path()});
        setupLanguageSearchPaths(QStringLiteral("ja"));
        QCOMPARE(contents(QStringLiteral("textimages:claim-pong.png")), QByteArray("japanese"));
        setupLanguageSearchPaths(QStringLiteral("zh_TW"));
        QCOMPARE(contents(QStringLiteral("textimages:claim-pong.png")), QByteArray("english"));
    }
};

MAHJONG_TEST_MAIN_CORE(TestSearchPaths)
#include "tst_search_paths.moc"
