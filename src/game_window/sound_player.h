#pragma once
// The process-wide player of the client's fourteen numbered sounds. Every part of the client names
// a sound by its number; the player loads the files once at start-up, honours the user's setting
// setting::sound at every play and keeps track of the one sound that loops (the lobby music).
// GUI thread only.

#include "base/singleton.h"
#include "game_values/meld.h"
#include "game_window/file_sound.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class SoundPlayer : public Singleton<SoundPlayer>
{
public:
    enum Sound {
        Hover = 0,
        TileDiscarded = 1,
        Joined = 2,
        Left = 3,
        Chow = 4,
        Pong = 5,
        Kong = 6,
        Mahjong = 7,
        Washout = 8,
        Start = 9,
        MeldSuggestion = 10,
        MeldPassOnly = 11,
        WindAssignment = 12,
        LobbyMusic = 13,
    };
    static constexpr int soundCount = 14;

    // Flags of play().
    enum Flag : unsigned {
        // Repeats until stopped and becomes the looping sound; the previous looping sound stops.
        Loop = 1,
        // Stops every other sound first.
        StopOthers = 2,
    };

    // Makes the sound object of an existing file; null when the system cannot play sounds.
    using SoundFactory = std::function<std::unique_ptr<FileSound>(const QString& filePath)>;

    // Plays through QSoundEffect (EffectSound).
    SoundPlayer();
    explicit SoundPlayer(SoundFactory factory);
    ~SoundPlayer();

    // The name of a sound: the file is the name plus ".wav" on the "sounds" search path.
    static QString soundName(int id);

    // Loads the fourteen sounds from the "sounds" search path, replacing those loaded before. The
    // sound objects are children of parent and go with it: main passes the main window, which it
    // destroys before the application object. Without a parent, unload() must run before then.
    void load(QObject* parent);
    // Deletes every sound object; the sounds are silent until the next load().
    void unload();

    void play(int id, unsigned flags = 0);
    // Works whatever the setting says; clears the looping sound when it is this one.
    void stop(int id);
    // The sound of a declared meld: chow, pong, kong or mahjong.
    void playForMeld(meld m);

    // The id of the sound that loops; -1 for none.
    int loopingId() const { return loopingId_; }
    // Whether a sound object is loaded for the id.
    bool isLoaded(int id) const;

private:
    static bool validId(int id);

    SoundFactory factory_;
    // Guarded: the parent given to load() deletes them when it goes.
    std::array<QPointer<FileSound>, soundCount> sounds_;
    int loopingId_ = -1;
};
