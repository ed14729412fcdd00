/*
 * Builds the engine's switch list by comparing switch names only, and writes it back to the
 * environment variable it was read from.
 */
#include "main_window/web_engine_flags.h"

#include <QDir>
#include <QList>
#include <QtGlobal>

namespace {

// The switch's name, without its value: "--name" of "--name=value".
QByteArray switchName(const QByteArray& flag)
{
    const qsizetype equals = flag.indexOf('=');
    return equals < 0 ? flag : flag.left(equals);
}

} // namespace

// With "--disable-gpu=1" given and openGlInSoftware true, the result is "--disable-gpu=1
// --renderer-process-limit=1".
QByteArray webEngineFlags(const QByteArray& userFlags, bool openGlInSoftware)
{
    QList<QByteArray> ours{QByteArrayLiteral("--renderer-process-limit=1")};
    if (openGlInSoftware)
        ours.prepend(QByteArrayLiteral("--disable-gpu"));
    QList<QByteArray> given;
    // Splitting an empty text still yields one empty item, hence the check.
    for (const QByteArray& flag : userFlags.simplified().split(' '))
        if (!flag.isEmpty())
            given.append(switchName(flag));
    QByteArray flags = userFlags.trimmed();
    for (const QByteArray& flag : std::as_const(ours)) {
        if (given.contains(switchName(flag)))
            continue;
        if (!flags.isEmpty())
            flags += ' ';
        flags += flag;
    }
    return flags;
}

// An empty value or "0" does not settle the answer: the device folder then decides, and a missing
// folder counts as software. QDir::System is needed for device files to be listed.
bool openGlInSoftware()
{
    const QByteArray software = qgetenv("LIBGL_ALWAYS_SOFTWARE");
    if (!software.isEmpty() && software != "0")
        return true;
    // Every hardware driver of the direct rendering manager offers a render node.
    return QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
}

void prepareWebEngineFlags()
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", webEngineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), openGlInSoftware()));
}
