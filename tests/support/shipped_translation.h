#pragma once
// The client's own compiled translation of one language, installed for the life of the object, so
// that a test reads the texts a user of that language sees. Widgets get the language change at once.

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTranslator>

namespace mahjong::test {

class ShippedTranslation
{
public:
    explicit ShippedTranslation(const QString& language)
        : loaded(translator.load(QStringLiteral(":default/translations/mahjong_%1.qm").arg(language)))
    {
        if (loaded) {
            QCoreApplication::installTranslator(&translator);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        }
    }
    ~ShippedTranslation()
    {
        if (loaded) {
            QCoreApplication::removeTranslator(&translator);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        }
    }
    ShippedTranslation(const ShippedTranslation&) = delete;
    ShippedTranslation& operator=(const ShippedTranslation&) = delete;

    bool isLoaded() const { return loaded; }

private:
    QTranslator translator;
    bool loaded;
};

} // namespace mahjong::test
