/*
 * Cleans text on its way into QXmlStreamWriter. The writer methods pass their text or value
 * through xmlSafeText, which steps through it by whole characters with validLength, and then call
 * the base method of the same name. Element names, attribute names and namespace URIs are handed
 * on unchanged.
 */
#include "xmpp/xml_writer.h"

namespace xmpp {

namespace {

constexpr char16_t replacement = 0xFFFD;

// The length of the valid character at text[i] in UTF-16 units (1 or 2), or 0 when XML 1.0 does not allow it.
qsizetype validLength(const QString& text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c >= 0x20 && c < 0xD800)
        return 1;
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r' ? 1 : 0;
    // The bounds test comes first, so a high surrogate at the very end counts as invalid.
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 0;
    // Reached only for a lone one: callers step over a valid pair by 2.
    if (QChar::isLowSurrogate(c))
        return 0;
    return c == 0xFFFE || c == 0xFFFF ? 0 : 1;
}

} // namespace

QString xmlSafeText(const QString& text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const qsizetype length = validLength(text, i);
        if (length == 0)
            break;
        i += length;
    }
    // Without a bad character no copy is modified, so the string data stays shared.
    if (i == size)
        return text;
    QString clean = text;
    // Resumes at the first bad unit. One unit replaces one, so `size` still holds: for 'a', a lone
    // 0xD83D, 'b', index 1 becomes U+FFFD and 'b' stays.
    while (i < size) {
        const qsizetype length = validLength(clean, i);
        if (length == 0)
            clean[i] = QChar(replacement);
        // An invalid unit has length 0; without the minimum of 1 the loop would not advance.
        i += qMax<qsizetype>(length, 1);
    }
    return clean;
}

void XmlWriter::writeAttribute(const QString& qualifiedName, const QString& value)
{
    QXmlStreamWriter::writeAttribute(qualifiedName, xmlSafeText(value));
}

void XmlWriter::writeAttribute(const QString& namespaceUri, const QString& name, const QString& value)
{
    QXmlStreamWriter::writeAttribute(namespaceUri, name, xmlSafeText(value));
}

void XmlWriter::writeCharacters(const QString& text)
{
    QXmlStreamWriter::writeCharacters(xmlSafeText(text));
}

void XmlWriter::writeTextElement(const QString& qualifiedName, const QString& text)
{
    QXmlStreamWriter::writeTextElement(qualifiedName, xmlSafeText(text));
}

void XmlWriter::writeTextElement(const QString& namespaceUri, const QString& name, const QString& text)
{
    QXmlStreamWriter::writeTextElement(namespaceUri, name, xmlSafeText(text));
}

} // namespace xmpp
