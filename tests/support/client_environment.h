#pragma once
// A private environment for runs of the real client program: its own temporary, settings, cache
// and runtime folders, so that its log file, its settings and its single-instance lock are its own.
// Two clients started with the same environment compete for the same lock.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ClientEnvironment
{
public:
    ClientEnvironment();

    bool isValid() const { return root_.isValid(); }

    // The environment of a client on that X display, or offscreen when it is empty.
    QProcessEnvironment environment(const QString& display = {}) const;

    // The client's temporary folder, where it writes mahjong.log.
    QString tempPath() const;
    QString logPath() const;
    QStringList logLines() const;
    bool logContains(const QString& fragment) const;

    // Writes a file into the environment's root; returns its path.
    QString writeFile(const QString& name, const QByteArray& contents) const;

private:
    QTemporaryDir root_;
};
