#pragma once
// One sound played from a file: what the sound player needs of it. The client's sounds are
// EffectSound objects; tests put recording sounds in their place.

#include <QObject>

class FileSound : public QObject
{
public:
    using QObject::QObject;

    // How often play() repeats the sound; -1 repeats it until stop().
    virtual void setLoops(int loops) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};
