#pragma once
// A translator for language-change tests: in the given contexts every text comes back marked as
// "<text>" and every "Alt+" shortcut becomes the same key with Ctrl, so that a test sees which
// texts and shortcuts were translated again.

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTranslator>

namespace mahjong::test {

class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(QStringList contexts) : contexts(std::move(contexts)) {}

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (!contexts.contains(QLatin1String(context)))
            return {};
        const QString text = QString::fromUtf8(source);
        if (text.startsWith(QLatin1String("Alt+")))
            return QStringLiteral("Ctrl+") + text.mid(4);
        return QLatin1Char('<') + text + QLatin1Char('>');
    }
    bool isEmpty() const override { return false; }

    // Installs or removes the translator and delivers the language change to every widget now.
    void install()
    {
        QCoreApplication::installTranslator(this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    void remove()
    {
        QCoreApplication::removeTranslator(this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

private:
    QStringList contexts;
};

} // namespace mahjong::test
