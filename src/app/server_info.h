#pragma once

#include "app/file_loader.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

// The server information file of the web host, which can announce that the game server is down.
// Among the root's `downtime` children and then the chosen one's `server-down` children, the entry
// of this edition is chosen (the first whose `sku` is the edition word, else the first without a
// `sku`); its `down` ("true" unless given) and `message` (a downtime code, 0 unless given) tell the
// downtime. A file that fails to load or to parse never reports a downtime.
class ServerInfo : public QObject
{
    Q_OBJECT

public:
    // The loader's time-out runs on the clock.
    explicit ServerInfo(Clock& clock = Clock::system());

    void setUrl(const QUrl& url);
    void load();

signals:
    void loadStarted();
    void downtimeFound(const QString& message);
    void loadFinishedWithoutDowntime(bool error);
    void loadFinished(bool error);

private slots:
    void fileFailed();
    void fileSucceeded(const QByteArray& byteArray);

private:
    FileLoader loader;
    // 0 no downtime, 1 maintenance, any other value unknown reasons.
    int messageCode = 0;
};
