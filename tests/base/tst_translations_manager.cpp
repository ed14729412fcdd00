#include "test_main.h"

#include "base/search_paths.h"
#include "base/translations_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

constexpr char nameComment[] = "Translated language name, i.e. for a german translation it would be \"Deutsch\".";

QString translatedLanguageName()
{
    return QCoreApplication::translate("TranslationsManager", "English", nameComment);
}

// A text of Qt's own, as its standard dialog buttons show it.
QString qtCancelText()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

QVariant storedLanguage()
{
    return QSettings().value(QStringLiteral("game/language"));
}

using Languages = std::vector<std::pair<QString, QString>>;

const Languages builtInLanguages{
    {"en", "English"}, {"ja", "日本語"}, {"zh", "简体中文"}, {"zh_TW", "繁體中文"}};

// Counts the language-change events the application object receives (every widget re-translates on them).
class LanguageChangeCounter : public QObject
{
public:
    LanguageChangeCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~LanguageChangeCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++count;
        return false;
    }
};

void copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
}

} // namespace

class TestTranslationsManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Jadewick"));
        QCoreApplication::setApplicationName(QStringLiteral("Jadewick-saffrell"));
    }

    void init()
    {
        QSettings().clear();
        setupSearchPaths({});
        QDir::setSearchPaths(QStringLiteral("textimages"), {});
        QDir::setSearchPaths(QStringLiteral("localwww"), {});
        QLocale::setDefault(QLocale::c());
    }

    void everyTranslationSourceIsCompiledIntoTheDefaultTree()
    {
        const QDir sources(QStringLiteral(MAHJONG_TEST_DATA_DIR "/../../../translations"));
        const QStringList tsFiles = sources.entryList({QStringLiteral("mahjong_*.ts")}, QDir::Files);
        QCOMPARE(tsFiles.size(), 4);
        for (const QString& ts : tsFiles) {
            const QString qm = QStringLiteral(":default/translations/") + QFileInfo(ts).completeBaseName() + ".qm";
            QTranslator translator;
            QVERIFY2(translator.load(qm), qPrintable(qm));
            QVERIFY2(!translator.isEmpty(), qPrintable(qm));
        }
    }

    void eachCompiledTranslationNamesItsLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fileLanguage");
        QTest::addColumn<QString>("ownName");
        QTest::newRow("English") << "en" << "en" << "English";
        QTest::newRow("Japanese") << "ja" << "ja" << "日本語";
        QTest::newRow("simplified Chinese") << "zh" << "zh_CN" << "简体中文";
        QTest::newRow("traditional Chinese") << "zh_TW" << "zh_TW" << "繁體中文";
    }

    void eachCompiledTranslationNamesItsLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, fileLanguage);
        QFETCH(QString, ownName);
        QTranslator translator;
        QVERIFY(translator.load(TranslationsManager::translationFile(QStringLiteral("translations:"), code)));
        QCOMPARE(translator.language(), fileLanguage);
        QCOMPARE(translator.translate("TranslationsManager", "English", nameComment), ownName);
    }

    void availableLanguagesListsTheFourBuiltInLanguagesWithTheirOwnNames()
    {
        QCOMPARE(TranslationsManager().availableLanguages(), builtInLanguages);
    }

    void availableLanguagesListsACommandLineDirectoryFirst()
    {
        QTemporaryDir dir;
        copyFile(":default/translations/mahjong_en.qm", dir.filePath("mahjong_ja.qm"));
        setupSearchPaths({dir.path()});
        Languages expected{{"ja", "English"}};
        expected.insert(expected.end(), builtInLanguages.begin(), builtInLanguages.end());
        QCOMPARE(TranslationsManager().availableLanguages(), expected);
    }

    void availableLanguagesSkipsBrokenAndNamelessFiles()
    {
        QTemporaryDir dir;
        {
            QFile broken(dir.filePath("mahjong_de.qm"));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a translation");
            // A file with the translation magic and no messages loads but names no language.
            QFile nameless(dir.filePath("mahjong_fr.qm"));
            QVERIFY(nameless.open(QIODevice::WriteOnly));
            nameless.write(QByteArray::fromHex("3cb86418caef9c95cd211cbf60a1bddd"));
        }
        setupSearchPaths({dir.path()});
        const QString absolute = QDir(dir.path()).absolutePath();
        QTest::ignoreMessage(QtWarningMsg, qPrintable("failed to load \"" + absolute + "/mahjong_de.qm\""));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("no translation of \"English\" in context \"TranslationsManager\" "
                                                      "in file  \"" + absolute + "/mahjong_fr.qm\""));
        QCOMPARE(TranslationsManager().availableLanguages(), builtInLanguages);
    }

    void mapLocale_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("mapped");
        QTest::addColumn<bool>("logged");
        QTest::newRow("Japan") << "ja_JP" << "ja_JP" << false;
        QTest::newRow("Hong Kong") << "zh_HK" << "zh_TW" << true;
        QTest::newRow("Macau") << "zh_MO" << "zh_TW" << true;
        QTest::newRow("Taiwan") << "zh_TW" << "zh_TW" << false;
        QTest::newRow("mainland China") << "zh_CN" << "zh_CN" << false;
        QTest::newRow("Singapore") << "zh_SG" << "zh_SG" << false;
        QTest::newRow("Germany") << "de_DE" << "de_DE" << false;
    }

    void mapLocale()
    {
        QFETCH(QString, system);
        QFETCH(QString, mapped);
        QFETCH(bool, logged);
        if (logged)
            QTest::ignoreMessage(QtDebugMsg, qPrintable("Mapping locale \"" + system + "\" to zh_TW"));
        QCOMPARE(TranslationsManager([system] { return system; }).mapLocale(), mapped);
    }

    void mapLocaleDefaultsToTheSystemLocale()
    {
        QCOMPARE(TranslationsManager().mapLocale(), QLocale::system().name());
    }

    void initChoosesTheLanguage_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("ownName");
        QTest::addColumn<QString>("textImages");
        QTest::newRow("system Japanese") << "ja_JP" << QVariant() << "ja" << "日本語" << "resources:/text-images/ja";
        QTest::newRow("system Hong Kong") << "zh_HK" << QVariant() << "zh_TW" << "繁體中文" << "resources:/text-images/zh_TW";
        QTest::newRow("system simplified Chinese") << "zh_CN" << QVariant() << "zh" << "简体中文" << "resources:/text-images/zh";
        QTest::newRow("system German falls back") << "de_DE" << QVariant() << "en" << "English" << "resources:/text-images/en";
        QTest::newRow("stored wins over system") << "ja_JP" << QVariant("zh") << "zh" << "简体中文" << "resources:/text-images/zh";
        QTest::newRow("stored unknown falls back") << "ja_JP" << QVariant("fr") << "en" << "English" << "resources:/text-images/en";
    }

    void initChoosesTheLanguage()
    {
        QFETCH(QString, system);
        QFETCH(QVariant, stored);
        QFETCH(QString, language);
        QFETCH(QString, ownName);
        QFETCH(QString, textImages);
        if (stored.isValid()) {
            QSettings().setValue(QStringLiteral("game/language"), stored);
        } else {
            if (system == "zh_HK")
                QTest::ignoreMessage(QtDebugMsg, "Mapping locale \"zh_HK\" to zh_TW");
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^no installer language found, trying system locale:  \""));
        }

        TranslationsManager manager([system] { return system; });
        manager.init();
        QCOMPARE(manager.language(), language);
        QCOMPARE(translatedLanguageName(), ownName);
        QCOMPARE(storedLanguage(), QVariant(language));
        QCOMPARE(QDir::searchPaths(QStringLiteral("textimages")).value(0), textImages);
        QCOMPARE(QDir::searchPaths(QStringLiteral("localwww")).value(0), "resources:/www/" + language);
    }

    void initLogsTheSystemLocaleItTries()
    {
        QTest::ignoreMessage(QtDebugMsg, "no installer language found, trying system locale:  \"ja_JP\"");
        TranslationsManager manager([] { return QStringLiteral("ja_JP"); });
        manager.init();
        QCOMPARE(manager.language(), "ja");
    }

    void selectTranslationPrefersTheCommandLine()
    {
        QSettings().setValue(QStringLiteral("game/language"), "zh");
        TranslationsManager manager([] { return QStringLiteral("en_US"); });
        selectTranslation(manager, QStringLiteral("ja"));
        QCOMPARE(manager.language(), "ja");
        QCOMPARE(storedLanguage(), QVariant("ja"));
    }

    void selectTranslationFallsBackWhenTheCommandLineLanguageFails()
    {
        QSettings().setValue(QStringLiteral("game/language"), "zh");
        TranslationsManager manager([] { return QStringLiteral("en_US"); });
        QTest::ignoreMessage(QtWarningMsg, "failed to set \"xx\" as translation");
        selectTranslation(manager, QStringLiteral("xx"));
        QCOMPARE(manager.language(), "zh");
    }

    void selectTranslationWithoutCommandLineRunsInit()
    {
        QSettings().setValue(QStringLiteral("game/language"), "zh_TW");
        TranslationsManager manager;
        selectTranslation(manager, QString());
        QCOMPARE(manager.language(), "zh_TW");
    }

    void switchingRetranslatesAndStoresTheLanguage()
    {
        LanguageChangeCounter counter;
        TranslationsManager manager;
        QVERIFY(manager.setLanguage(QStringLiteral("ja")));
        QCOMPARE(translatedLanguageName(), "日本語");
        QCOMPARE(QCoreApplication::translate("Startup", "Initializing..."), "初期化中...");
        QCOMPARE(QLocale().name(), "ja_JP");
        QVERIFY(counter.count > 0);

        const int afterJapanese = counter.count;
        QVERIFY(manager.setLanguage(QStringLiteral("zh_TW")));
        QCOMPARE(translatedLanguageName(), "繁體中文");
        QCOMPARE(QCoreApplication::translate("Startup", "Initializing..."), "正在初始化...");
        QCOMPARE(manager.language(), "zh_TW");
        QCOMPARE(storedLanguage(), QVariant("zh_TW"));
        QVERIFY(counter.count > afterJapanese);
    }

    void qtOwnTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Japanese") << "ja" << "キャンセル";
        QTest::newRow("simplified Chinese") << "zh" << "取消";
        QTest::newRow("traditional Chinese") << "zh_TW" << "取消";
        QTest::newRow("longer code") << "ja_JP" << "キャンセル";
        QTest::newRow("English") << "en" << "Cancel";
    }

    void qtOwnTextsFollowTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, cancel);
        TranslationsManager manager;
        QVERIFY(manager.setLanguage(code));
        QCOMPARE(qtCancelText(), cancel);
    }

    void qtOwnTextsFollowARunTimeSwitch()
    {
        {
            TranslationsManager manager;
            QVERIFY(manager.setLanguage(QStringLiteral("ja")));
            QCOMPARE(qtCancelText(), "キャンセル");
            QVERIFY(manager.setLanguage(QStringLiteral("zh_TW")));
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), "確定");
            // A refused language keeps the current one's texts.
            QVERIFY(!manager.setLanguage(QStringLiteral("fr")));
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), "確定");
            QVERIFY(manager.setLanguage(QStringLiteral("en")));
            QCOMPARE(qtCancelText(), "Cancel");
            QVERIFY(manager.setLanguage(QStringLiteral("zh")));
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), "确定");
        }
        QCOMPARE(qtCancelText(), "Cancel");
    }

    void switchingToTheCurrentLanguageChangesNothing()
    {
        TranslationsManager manager;
        QVERIFY(manager.setLanguage(QStringLiteral("zh")));
        LanguageChangeCounter counter;
        QVERIFY(manager.setLanguage(QStringLiteral("zh")));
        QCOMPARE(counter.count, 0);
        QCOMPARE(manager.language(), "zh");
    }

    void longerCodeFallsBackToTheLanguageFile()
    {
        TranslationsManager manager;
        QVERIFY(manager.setLanguage(QStringLiteral("ja_JP")));
        QCOMPARE(manager.language(), "ja");
        QCOMPARE(translatedLanguageName(), "日本語");
        QCOMPARE(storedLanguage(), QVariant("ja"));
    }

    void unknownLanguageIsRefusedAndLeavesEverythingAsItWas()
    {
        TranslationsManager manager;
        QVERIFY(manager.setLanguage(QStringLiteral("ja")));
        LanguageChangeCounter counter;
        QVERIFY(!manager.setLanguage(QStringLiteral("fr")));
        QCOMPARE(manager.language(), "ja");
        QCOMPARE(translatedLanguageName(), "日本語");
        QCOMPARE(storedLanguage(), QVariant("ja"));
        QCOMPARE(QDir::searchPaths(QStringLiteral("textimages")).value(0), "resources:/text-images/ja");
        QCOMPARE(counter.count, 0);
        // Number and date formats follow the requested language all the same.
        QCOMPARE(QLocale().language(), QLocale::French);
    }

    void noLanguageBeforeTheFirstSwitch()
    {
        TranslationsManager manager;
        QVERIFY(manager.language().isNull());
        QVERIFY(!manager.setLanguage(QStringLiteral("de")));
        QVERIFY(manager.language().isNull());
        QVERIFY(!storedLanguage().isValid());
    }

    void commandLineDirectoryReplacesABuiltInTranslation()
    {
        QTemporaryDir dir;
        copyFile(":default/translations/mahjong_en.qm", dir.filePath("mahjong_ja.qm"));
        setupSearchPaths({dir.path()});
        TranslationsManager manager;
        QVERIFY(manager.setLanguage(QStringLiteral("ja")));
        QCOMPARE(translatedLanguageName(), "English");
        QVERIFY(manager.setLanguage(QStringLiteral("zh")));
        QCOMPARE(translatedLanguageName(), "简体中文");
    }

    void destroyingTheManagerRemovesItsTranslation()
    {
        {
            TranslationsManager manager;
            QVERIFY(manager.setLanguage(QStringLiteral("ja")));
            QCOMPARE(translatedLanguageName(), "日本語");
        }
        QCOMPARE(translatedLanguageName(), "English");
    }

    void translationFileNamesTheAbsoluteDirectory()
    {
        QCOMPARE(TranslationsManager::translationFile(QStringLiteral("/opt/x/../tr"), QStringLiteral("zh_TW")),
                 "/opt/tr/mahjong_zh_TW.qm");
        QCOMPARE(TranslationsManager::translationFile(QStringLiteral("resources:/translations"), QStringLiteral("ja")),
                 ":default/translations/mahjong_ja.qm");
    }
};

MAHJONG_TEST_MAIN_CORE(TestTranslationsManager)
#include "tst_translations_manager.moc"
