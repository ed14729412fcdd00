/*
 * Builds a font whose family list starts with the base font's own and ends with the language's
 * fallbacks.
 */
#include "base/language_font.h"

QStringList languageFallbackFamilies(const QString& language)
{
    const QString microHei = QStringLiteral("WenQuanYi Micro Hei");
    if (language == QLatin1String("ja"))
        return {QStringLiteral("Noto Sans CJK JP"), microHei};
    if (language == QLatin1String("zh_TW"))
        return {QStringLiteral("Noto Sans CJK TC"), microHei};
    if (language == QLatin1String("zh"))
        return {QStringLiteral("Noto Sans CJK SC"), microHei};
    // Codes are compared whole, so zh_CN lands here too.
    return {};
}

QFont languageFont(const QString& language, const QFont& base)
{
    QFont font = base;
    QStringList families = base.families();
    if (families.isEmpty())
        families << base.family();
    // Qt tries families in order, so fallbacks go last. With Noto Sans CJK JP as the base, ja adds
    // only WenQuanYi Micro Hei.
    for (const QString& family : languageFallbackFamilies(language))
        if (!families.contains(family))
            families << family;
    font.setFamilies(families);
    return font;
}
