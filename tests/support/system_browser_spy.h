#pragma once
// Stands in for the system browser while it lives: the links of its schemes that the client hands
// to QDesktopServices are recorded instead of opened.

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace mahjong::test {

class SystemBrowserSpy : public QObject
{
    Q_OBJECT

public:
    explicit SystemBrowserSpy(const QStringList& schemes = {QStringLiteral("http"), QStringLiteral("https")});
    ~SystemBrowserSpy() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url);

private:
    const QStringList schemes_;
};

} // namespace mahjong::test
