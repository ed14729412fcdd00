/*
 * Keeps one guarded slot per sound number. load() turns a number into a file name, checks that the
 * file exists and lets the factory make the object; play() and stop() then act on the slot, and an
 * empty slot stays silent. The methods share loopingId_: play() sets it, while stop() and unload()
 * clear it, so a loop that is already running is not started again.
 */
#include "game_window/sound_player.h"

#include "base/settings.h"
#include "game_window/effect_sound.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// Indexed by SoundPlayer::Sound, so the order must follow the enum: entry 4 is chow because Chow
// is 4. A new sound needs its entry here, its enum value and a larger soundCount together.
const char* const soundNames[SoundPlayer::soundCount] = {
    "sounds:/hover",   "sounds:/tile_discarded", "sounds:/joined",          "sounds:/left",
    "sounds:/chow",    "sounds:/pong",           "sounds:/kong",            "sounds:/mahjong",
    "sounds:/washout", "sounds:/start",          "sounds:/meld_suggestion", "sounds:/meld_pass_only",
    "sounds:/wind_assignment",                   "sounds:/lobby_1min",
};

bool soundEnabled()
{
    return setting::sound.value();
}

} // namespace

SoundPlayer::SoundPlayer() : SoundPlayer(&EffectSound::create) {}

SoundPlayer::SoundPlayer(SoundFactory factory) : factory_(std::move(factory)) {}

SoundPlayer::~SoundPlayer()
{
    unload();
}

QString SoundPlayer::soundName(int id)
{
    return validId(id) ? QString::fromLatin1(soundNames[id]) : QString();
}

bool SoundPlayer::validId(int id)
{
    return id >= 0 && id < soundCount;
}

// Turns false by itself once the parent given to load() deletes the sound, since the guarded
// pointer then reads null.
bool SoundPlayer::isLoaded(int id) const
{
    return validId(id) && sounds_[static_cast<std::size_t>(id)];
}

void SoundPlayer::load(QObject* parent)
{
    for (int id = 0; id < soundCount; ++id) {
        const QString name = soundName(id);
        const QFileInfo file(name + QStringLiteral(".wav"));
        if (!file.exists()) {
            qDebug().noquote() << QStringLiteral("sound file not found %1").arg(name);
            continue;
        }
        std::unique_ptr<FileSound> sound = factory_(file.filePath());
        if (!sound) {
            qDebug().noquote() << QStringLiteral("sound not available , file is %1").arg(name);
            continue;
        }
        qDebug().noquote() << QStringLiteral("sound filename is \"%1\"").arg(file.fileName());
        qDebug().noquote() << QStringLiteral("sound path is \"%1\"").arg(file.path());
        qDebug().noquote() << QStringLiteral("sound filePath is \"%1\"").arg(file.filePath());
        qDebug().noquote() << QStringLiteral("sound absoluteFilePath is \"%1\"").arg(file.absoluteFilePath());
        // The parent takes ownership here, so the unique_ptr can let go below.
        sound->setParent(parent);
        QPointer<FileSound>& slot = sounds_[static_cast<std::size_t>(id)];
        delete slot.data();
        slot = sound.release();
    }
}

void SoundPlayer::unload()
{
    for (int id = soundCount - 1; id >= 0; --id) {
        QPointer<FileSound>& slot = sounds_[static_cast<std::size_t>(id)];
        delete slot.data();
        slot = nullptr;
    }
    // Otherwise the next play() of that number would take it for still looping and return early.
    loopingId_ = -1;
}

void SoundPlayer::play(int id, unsigned flags)
{
    if (!validId(id)) {
        qWarning("invalid sound id: %d", id);
        return;
    }
    // The looping sound goes on as it is; playing it again would restart it.
    if (id == loopingId_)
        return;
    // Tested before the flags, so with the setting off no other sound is stopped and loopingId_
    // keeps its value.
    if (!soundEnabled())
        return;
    if (flags & StopOthers) {
        for (int other = 0; other < soundCount; ++other)
            if (other != id)
                stop(other);
    } else if ((flags & Loop) && loopingId_ != -1) {
        // stop() resets loopingId_ to -1, so it must run before the new number is stored below.
        stop(loopingId_);
    }
    if (flags & Loop)
        loopingId_ = id;
    if (FileSound* sound = sounds_[static_cast<std::size_t>(id)]) {
        sound->setLoops((flags & Loop) ? -1 : 1);
        sound->play();
    }
}

void SoundPlayer::stop(int id)
{
    if (!validId(id)) {
        qWarning("invalid sound id: %d", id);
        return;
    }
    if (FileSound* sound = sounds_[static_cast<std::size_t>(id)])
        sound->stop();
    if (id == loopingId_)
        loopingId_ = -1;
}

void SoundPlayer::playForMeld(meld m)
{
    switch (m) {
    case CHOW: play(Chow); break;
    case PONG: play(Pong); break;
    case KONG: play(Kong); break;
    case MAHJONG: play(Mahjong); break;
    default: qWarning().noquote() << QStringLiteral("invalid meld for sound play: %1").arg(static_cast<int>(m)); break;
    }
}
