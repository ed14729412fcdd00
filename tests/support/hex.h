/*
 * Turns hexadecimal text into bytes, as a vector or a QByteArray, and bytes back into text, so
 * that frames can be written and printed in one notation.
 */
#pragma once
// Golden byte vectors written as hexadecimal text ("00 00 00 09 07"); blanks are ignored.

#include <QByteArray>
#include <QString>

#include <vector>

namespace mahjong::test {

inline std::vector<unsigned char> hexBytes(const char* hex)
{
    const QByteArray raw = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    return {raw.begin(), raw.end()};
}

inline QByteArray hexArray(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

inline QString toHex(const std::vector<unsigned char>& bytes)
{
    // Bytes 0, 9 and 7 give "00 09 07"; letters come out in lower case.
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())).toHex(' '));
}

} // namespace mahjong::test
