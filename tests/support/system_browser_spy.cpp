/*
 * Registers itself with QDesktopServices as the handler of each scheme for as long as it lives;
 * links reach open() by its slot name and collect in opened.
 */
#include "system_browser_spy.h"

#include <QDesktopServices>

namespace mahjong::test {

SystemBrowserSpy::SystemBrowserSpy(const QStringList& schemes)
    : schemes_(schemes)
{
    for (const QString& scheme : schemes_)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

SystemBrowserSpy::~SystemBrowserSpy()
{
    for (const QString& scheme : schemes_)
        QDesktopServices::unsetUrlHandler(scheme);
}

void SystemBrowserSpy::open(const QUrl& url)
{
    opened.append(url);
}

} // namespace mahjong::test
