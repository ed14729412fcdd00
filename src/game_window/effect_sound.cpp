#include "game_window/effect_sound.h"

#include <QAudioDevice>
#include <QDebug>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <QUrl>

namespace {

QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// The audio backend reports a missing sound server as a warning of its own; the player reports it
// once, as a debug line.
void dropBackendConnectionFailure(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("PulseAudioService:")))
        return;
    previousHandler()(type, context, text);
}

bool findAudioOutput()
{
    previousHandler() = qInstallMessageHandler(dropBackendConnectionFailure);
    const bool found = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(previousHandler());
    if (!found)
        qDebug("no audio output: the sounds stay silent");
    return found;
}

} // namespace

EffectSound::EffectSound(const QString& filePath, QObject* parent) : FileSound(parent)
{
    effect_.setSource(QUrl::fromLocalFile(filePath));
}

EffectSound::~EffectSound()
{
    // Qt's sample cache decodes files on a thread of its own and hangs or crashes the end of the
    // process when that thread is still at work; a sound torn down this early lets its file finish
    // loading first. Input and socket events wait meanwhile.
    if (effect_.status() != QSoundEffect::Loading)
        return;
    QEventLoop loop;
    QObject::connect(&effect_, &QSoundEffect::statusChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(loadWait, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

void EffectSound::setLoops(int loops)
{
    effect_.setLoopCount(loops < 0 ? QSoundEffect::Infinite : loops);
}

void EffectSound::play()
{
    effect_.play();
}

void EffectSound::stop()
{
    effect_.stop();
}

std::unique_ptr<FileSound> EffectSound::create(const QString& filePath)
{
    // Asked once: the answer does not change while the client runs, and asking can be slow.
    static const bool hasOutput = findAudioOutput();
    if (!hasOutput)
        return nullptr;
    return std::make_unique<EffectSound>(filePath);
}
