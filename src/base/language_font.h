#pragma once
// The font the user interface draws a language with: the application's own font, followed by the
// families that hold the language's characters where the own font has none of them (Japanese and
// the two Chinese scripts). The install script provides WenQuanYi Micro Hei; a Noto CJK face of
// the language, where one is installed, is preferred for its local glyph forms.

#include <QFont>
#include <QString>
#include <QStringList>

// The families added after the base font's own for the language code ("ja", "zh", "zh_TW"); empty
// for languages the base font is expected to cover.
QStringList languageFallbackFamilies(const QString& language);

QFont languageFont(const QString& language, const QFont& base);
