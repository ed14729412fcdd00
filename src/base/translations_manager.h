#pragma once
// Chooses and switches the language of the user interface: installs the compiled translation found
// through the "translations" search path and Qt's own for its standard texts (dialog buttons), makes
// number and date formats follow it, points the language-dependent search paths at its images and
// pages, draws the interface with a font that holds the language's characters and remembers it in the
// settings.

#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTranslator;

class TranslationsManager
{
public:
    // systemLocaleName gives the system locale's name (such as "ja_JP"); tests replace it.
    explicit TranslationsManager(std::function<QString()> systemLocaleName = {});
    ~TranslationsManager();
    TranslationsManager(const TranslationsManager&) = delete;
    TranslationsManager& operator=(const TranslationsManager&) = delete;

    // Switches to the language; false when no directory of the "translations" search path has a
    // loadable file for it, in which case everything stays as it was.
    bool setLanguage(const QString& code);
    // The start-up choice without a command-line language: the stored one, else the system's, else English.
    void init();
    // The system locale's name, with Hong Kong and Macau mapped to traditional Chinese ("zh_TW").
    QString mapLocale() const;
    // Every compiled translation on the "translations" search path as (code, the language's own name).
    std::vector<std::pair<QString, QString>> availableLanguages() const;
    QString language() const;

    static QString translationFile(const QString& directory, const QString& code);

private:
    // Installs Qt's translation of its own texts for the current language, when the system has one.
    void installQtTranslation();
    // Draws the user interface with a font that holds the current language's characters.
    void applyLanguageFont();

    std::function<QString()> systemLocaleName;
    // The application's font before any language added its families.
    std::optional<QFont> baseFont;
    QString currentLanguage;
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTranslator> qtTranslator;
};

// The start-up entry: the command line's language when it loads, else TranslationsManager::init().
void selectTranslation(TranslationsManager& manager, const QString& code);
