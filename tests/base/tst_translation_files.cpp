#include "base/language_font.h"

#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMap>
#include <QRawFont>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace {

struct Message
{
    QString context;
    QString source;
    QString comment;
    QString translatorNote; // the source's comment for translators
    bool numerus = false;
    bool finished = true;
    QStringList forms; // one text, or the plural forms
};

using Key = std::tuple<QString, QString, QString>;

QString sourceFile(const QString& language)
{
    return QStringLiteral(MAHJONG_TEST_DATA_DIR "/../../../translations/mahjong_%1.ts").arg(language);
}

// The messages of one translation source, read the way lrelease reads them (no DTD).
std::vector<Message> readMessages(const QString& path)
{
    std::vector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable("cannot open " + path), __FILE__, __LINE__);
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            messages.push_back(current);
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            current = Message{context, {}, {}, {}, xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes"),
                              true, {}};
        } else if (xml.name() == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            current.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("extracomment")) {
            current.translatorNote = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Unfinished, vanished and obsolete translations all carry a type; none of them ships.
            current.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            if (!current.numerus)
                current.forms = {xml.readElementText()};
        } else if (xml.name() == QLatin1String("numerusform")) {
            current.forms.append(xml.readElementText());
        }
    }
    if (xml.hasError())
        QTest::qFail(qPrintable(path + ": " + xml.errorString()), __FILE__, __LINE__);
    return messages;
}

std::set<QString> placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%L?(?:[1-9][0-9]?|n)"));
    std::set<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

bool hasMarkup(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("<[A-Za-z/!][^>]*>|&[A-Za-z]+;"));
    return text.contains(tag);
}

bool hasEmptyForm(const Message& message)
{
    const auto empty = [](const QString& form) { return form.isEmpty(); };
    return message.forms.isEmpty() || std::any_of(message.forms.begin(), message.forms.end(), empty);
}

QString describe(const Message& message)
{
    QString text = message.context + QStringLiteral(" \"") + message.source + QLatin1Char('"');
    if (!message.comment.isEmpty())
        text += QStringLiteral(" (") + message.comment + QLatin1Char(')');
    return text;
}

// The languages built into the client, named by their compiled files ("mahjong_zh_TW.qm" is zh_TW).
QStringList shippedLanguages()
{
    QStringList languages;
    const QString prefix = QStringLiteral("mahjong_");
    const QDir builtIn(QStringLiteral(":default/translations"));
    for (const QString& file : builtIn.entryList({prefix + QStringLiteral("*.qm")}, QDir::Files))
        languages << file.mid(prefix.size()).chopped(3);
    return languages;
}

// The source language: its file translates only what English itself needs (plural forms, its own name).
const QString sourceLanguage = QStringLiteral("en");

// The plural forms each shipped language has, as lupdate lays them out: English has a singular and a
// plural, Japanese and Chinese one form for every count. A language missing here has to be added.
int pluralFormCount(const QString& language)
{
    if (language == sourceLanguage)
        return 2;
    if (language == QLatin1String("ja") || language == QLatin1String("zh") || language == QLatin1String("zh_TW"))
        return 1;
    return -1;
}

void addLanguageRows(bool withSourceLanguage = true)
{
    QTest::addColumn<QString>("language");
    const QStringList languages = shippedLanguages();
    QVERIFY2(languages.size() > 1, qPrintable(languages.join(u' ')));
    for (const QString& language : languages) {
        if (withSourceLanguage || language != sourceLanguage)
            QTest::newRow(qPrintable(language)) << language;
    }
}

} // namespace

// The translation sources as translators leave them: a finished translation that lost or invented a
// placeholder shows the wrong value or a raw "%2", and markup turns a plain label into rich text.
class TestTranslationFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A translated language ships every text in its own words: an unfinished message shows English
    // (lrelease leaves it out), an empty one shows nothing.
    void translatedLanguagesFinishEveryMessage_data() { addLanguageRows(false); }
    void translatedLanguagesFinishEveryMessage()
    {
        QFETCH(QString, language);
        const std::vector<Message> messages = readMessages(sourceFile(language));
        QVERIFY(!messages.empty());
        QStringList faults;
        for (const Message& message : messages) {
            if (!message.finished)
                faults << QStringLiteral("unfinished: ") + describe(message);
            else if (hasEmptyForm(message))
                faults << QStringLiteral("empty: ") + describe(message);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(" faults\n")
                                              + faults.join(QLatin1Char('\n'))));
    }

    // A count shown with a plural message takes the form the language's rule picks; a missing form
    // falls back to the English source ("52 second(s)").
    void pluralMessagesGiveTheLanguagesForms_data() { addLanguageRows(); }
    void pluralMessagesGiveTheLanguagesForms()
    {
        QFETCH(QString, language);
        const int count = pluralFormCount(language);
        QVERIFY2(count > 0, qPrintable("no plural rule known for " + language));
        QStringList faults;
        int plurals = 0;
        for (const Message& message : readMessages(sourceFile(language))) {
            if (!message.numerus)
                continue;
            ++plurals;
            if (!message.finished || message.forms.size() != count || hasEmptyForm(message))
                faults << describe(message) + QStringLiteral(" -> ") + QString::number(message.forms.size())
                              + QStringLiteral(" forms (\"") + message.forms.join(QStringLiteral("\", \""))
                              + QStringLiteral("\")") + (message.finished ? QString() : QStringLiteral(", unfinished"));
        }
        QVERIFY(plurals > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void finishedTranslationsKeepTheSourcePlaceholders_data() { addLanguageRows(); }
    void finishedTranslationsKeepTheSourcePlaceholders()
    {
        QFETCH(QString, language);
        const std::vector<Message> messages = readMessages(sourceFile(language));
        QVERIFY(!messages.empty());
        QStringList faults;
        for (const Message& message : messages) {
            if (!message.finished)
                continue;
            std::set<QString> expected = placeholders(message.source);
            // A count that only picks the noun's plural form is left out of the translation.
            if (message.translatorNote.contains(QLatin1String("don't include %n in translation")))
                expected.erase(QStringLiteral("%n"));
            for (const QString& form : message.forms) {
                if (placeholders(form) != expected)
                    faults << describe(message) + QStringLiteral(" -> \"") + form + QLatin1Char('"');
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void finishedTranslationsAddNoMarkup_data() { addLanguageRows(); }
    void finishedTranslationsAddNoMarkup()
    {
        QFETCH(QString, language);
        QStringList faults;
        for (const Message& message : readMessages(sourceFile(language))) {
            if (!message.finished || hasMarkup(message.source))
                continue;
            for (const QString& form : message.forms) {
                if (hasMarkup(form))
                    faults << describe(message) + QStringLiteral(" -> \"") + form + QLatin1Char('"');
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The compiled file the client loads gives every finished translation, and none of the unfinished
    // ones: those are guesses (lupdate's among them) waiting for a translator.
    void compiledFileShipsExactlyTheFinishedTranslations_data() { addLanguageRows(); }
    void compiledFileShipsExactlyTheFinishedTranslations()
    {
        QFETCH(QString, language);
        QTranslator translator;
        const QString qm = QStringLiteral(":default/translations/mahjong_%1.qm").arg(language);
        QVERIFY2(translator.load(qm), qPrintable(qm));

        const std::vector<Message> messages = readMessages(sourceFile(language));
        QMap<Key, QString> finishedSingles;
        for (const Message& message : messages) {
            if (message.finished && !message.numerus)
                finishedSingles.insert({message.context, message.source, message.comment}, message.forms.value(0));
        }

        for (const Message& message : messages) {
            const QByteArray context = message.context.toUtf8();
            const QByteArray source = message.source.toUtf8();
            const QByteArray comment = message.comment.toUtf8();
            if (message.finished && message.numerus) {
                for (const int n : {0, 1, 2, 5, 21}) {
                    const QString shipped = translator.translate(context, source, comment, n);
                    QVERIFY2(message.forms.contains(shipped),
                             qPrintable(describe(message) + " ships \"" + shipped + "\" for " + QString::number(n)));
                }
            } else if (message.finished) {
                const QString shipped = translator.translate(context, source, comment);
                QVERIFY2(shipped == message.forms.value(0),
                         qPrintable(describe(message) + " ships \"" + shipped + '"'));
            } else if (!message.numerus && !message.forms.value(0).isEmpty()) {
                // The translator falls back to the same text without a comment, as the client would.
                const QString fallback = message.comment.isEmpty()
                                             ? QString()
                                             : finishedSingles.value({message.context, message.source, QString()});
                const QString shipped = translator.translate(context, source, comment);
                QVERIFY2(shipped == fallback,
                         qPrintable(describe(message) + " ships the unfinished \"" + shipped + '"'));
            }
        }
    }

    // Every character of a shipped translation has a glyph in the font the client draws the language
    // with, so no text turns into empty boxes.
    void languageFontCoversTheTranslations_data() { addLanguageRows(); }
    void languageFontCoversTheTranslations()
    {
        QFETCH(QString, language);
        const QFont font = languageFont(language, QGuiApplication::font());
        std::vector<QRawFont> faces{QRawFont::fromFont(QGuiApplication::font())};
        for (const QString& family : font.families())
            if (QFontDatabase::hasFamily(family))
                faces.push_back(QRawFont::fromFont(QFont(family)));
        std::set<char32_t> missing;
        for (const Message& message : readMessages(sourceFile(language))) {
            if (!message.finished)
                continue;
            for (const QString& form : message.forms)
                for (const char32_t c : form.toUcs4()) {
                    if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control)
                        continue;
                    if (std::none_of(faces.begin(), faces.end(),
                                     [c](const QRawFont& face) { return face.supportsCharacter(c); }))
                        missing.insert(c);
                }
        }
        QString shown;
        for (const char32_t c : missing)
            shown += QString::fromUcs4(&c, 1);
        QVERIFY2(missing.empty(), qPrintable(QStringLiteral("%1 characters without a glyph in %2: %3")
                                                 .arg(missing.size())
                                                 .arg(font.families().join(QStringLiteral(", ")), shown)));
    }

    void englishGivesThePluralFormsAndItsOwnName()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":default/translations/mahjong_en.qm")));
        QCOMPARE(translator.translate("MahjongApplication", "%Ln day(s)", nullptr, 1), QStringLiteral("%Ln day"));
        QCOMPARE(translator.translate("MahjongApplication", "%Ln day(s)", nullptr, 3), QStringLiteral("%Ln days"));
        QCOMPARE(translator.translate("TableInfo", "%Ln second(s)", nullptr, 1), QStringLiteral("%Ln second"));
        QCOMPARE(translator.translate("TableInfo", "%Ln second(s)", nullptr, 0), QStringLiteral("%Ln seconds"));
        const char* nameComment = "Translated language name, i.e. for a german translation it would be \"Deutsch\".";
        QCOMPARE(translator.translate("TranslationsManager", "English", nameComment), QStringLiteral("English"));
        // Every other text is its own English.
        QVERIFY(translator.translate("Utils", "N/A").isEmpty());
    }
};

MAHJONG_TEST_MAIN_GUI(TestTranslationFiles)
#include "tst_translation_files.moc"
