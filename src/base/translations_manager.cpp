#include "base/translations_manager.h"

#include "base/language_font.h"
#include "base/search_paths.h"
#include "base/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

struct SourceText
{
    const char* source;
    const char* comment;
};

// Every translation names its language in this text, so the language lists can show each language
// in its own words.
constexpr char context[] = "TranslationsManager";
constexpr SourceText languageName = QT_TRANSLATE_NOOP3(
    "TranslationsManager", "English", "Translated language name, i.e. for a german translation it would be \"Deutsch\".");

const QString fallbackLanguage = QStringLiteral("en");

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QStringList translationDirectories()
{
    return QDir::searchPaths(QStringLiteral("translations"));
}

} // namespace

TranslationsManager::TranslationsManager(std::function<QString()> systemLocaleName)
    : systemLocaleName(std::move(systemLocaleName))
{
}

TranslationsManager::~TranslationsManager()
{
    // The translators leave with the manager (a deleted translator removes itself); so does the
    // language's font.
    if (baseFont && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setFont(*baseFont);
}

bool TranslationsManager::setLanguage(const QString& code)
{
    // Formats follow the requested language even when its translation is missing or already installed.
    QLocale::setDefault(QLocale(code));
    if (code == currentLanguage)
        return true;

    auto next = std::make_unique<QTranslator>();
    for (const QString& directory : translationDirectories()) {
        const QString path = translationFile(directory, code);
        // The loader falls back to shorter names ("mahjong_ja_JP.qm" to "mahjong_ja.qm").
        if (!next->load(path))
            continue;
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
        currentLanguage = code;
        if (code.contains(u'_') && !QFile::exists(path))
            currentLanguage = code.section(u'_', 0, 0);
        // Installed after Qt's, so our texts come first should a context ever meet.
        installQtTranslation();
        QCoreApplication::installTranslator(next.get());
        translator = std::move(next);
        setupLanguageSearchPaths(currentLanguage);
        applyLanguageFont();
        setting::language.setValue(currentLanguage);
        return true;
    }
    return false;
}

void TranslationsManager::init()
{
    QString code = setting::language.value();
    if (code.isEmpty()) {
        code = mapLocale();
        qDebug("%s", qUtf8Printable(QStringLiteral("no installer language found, trying system locale:  ") + quoted(code)));
    }
    if (!setLanguage(code))
        setLanguage(fallbackLanguage);
}

QString TranslationsManager::mapLocale() const
{
    const QString name = systemLocaleName ? systemLocaleName() : QLocale::system().name();
    if (name == QLatin1String("zh_HK") || name == QLatin1String("zh_MO")) {
        qDebug("%s", qUtf8Printable(QStringLiteral("Mapping locale ") + quoted(name) + QStringLiteral(" to zh_TW")));
        return QStringLiteral("zh_TW");
    }
    return name;
}

std::vector<std::pair<QString, QString>> TranslationsManager::availableLanguages() const
{
    std::vector<std::pair<QString, QString>> languages;
    for (const QString& directory : translationDirectories()) {
        const QDir dir(directory);
        const QString absoluteDir = dir.absolutePath();
        for (const QString& fileName : dir.entryList({QStringLiteral("*.qm")}, QDir::Files)) {
            QString code = fileName.mid(fileName.indexOf(u'_') + 1);
            code.truncate(code.lastIndexOf(u'.'));

            const QString filePath = absoluteDir + u'/' + fileName;
            QTranslator translator;
            if (!translator.load(fileName, absoluteDir)) {
                qWarning("%s", qUtf8Printable(QStringLiteral("failed to load ") + quoted(filePath)));
                continue;
            }
            const QString name = translator.translate(context, languageName.source, languageName.comment);
            if (name.isEmpty()) {
                qWarning("%s", qUtf8Printable(QStringLiteral("no translation of \"English\" in context "
                                                             "\"TranslationsManager\" in file  ")
                                              + quoted(QDir::cleanPath(QFileInfo(filePath).absoluteFilePath()))));
                continue;
            }
            languages.emplace_back(code, name);
        }
    }
    return languages;
}

QString TranslationsManager::language() const
{
    return currentLanguage;
}

void TranslationsManager::installQtTranslation()
{
    if (qtTranslator) {
        QCoreApplication::removeTranslator(qtTranslator.get());
        qtTranslator.reset();
    }
    // The locale names the file Qt ships ("zh" is qtbase_zh_CN.qm); English needs none.
    auto next = std::make_unique<QTranslator>();
    if (!next->load(QLocale(currentLanguage), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(next.get());
    qtTranslator = std::move(next);
}

void TranslationsManager::applyLanguageFont()
{
    // A process without a user interface draws nothing.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (!baseFont)
        baseFont = QGuiApplication::font();
    QGuiApplication::setFont(languageFont(currentLanguage, *baseFont));
}

QString TranslationsManager::translationFile(const QString& directory, const QString& code)
{
    return QStringLiteral("%1/mahjong_%2.qm").arg(QDir(directory).absolutePath(), code);
}

void selectTranslation(TranslationsManager& manager, const QString& code)
{
    if (!code.isEmpty()) {
        if (manager.setLanguage(code))
            return;
        qWarning("%s", qUtf8Printable(QStringLiteral("failed to set ") + quoted(code) + QStringLiteral(" as translation")));
    }
    manager.init();
}
