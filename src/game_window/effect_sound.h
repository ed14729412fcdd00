#pragma once
// A FileSound on QSoundEffect: the file is loaded once and played without blocking. The effect is
// the sound's child, where tests find it.

#include "game_window/file_sound.h"

#include <QSoundEffect>
#include <QString>

#include <memory>

class EffectSound : public FileSound
{
public:
    explicit EffectSound(const QString& filePath, QObject* parent = nullptr);
    ~EffectSound() override;

    void setLoops(int loops) override;
    void play() override;
    void stop() override;

    // The sound of a file when the system has an audio output; null without one, so that a machine
    // without sound neither plays nor fills the log with the backend's complaints at every play.
    static std::unique_ptr<FileSound> create(const QString& filePath);

private:
    // The longest a sound torn down while its file still loads waits for the load to end.
    static constexpr int loadWait = 2000;

    QSoundEffect effect_{this};
};
