#pragma once

#include <QUrl>

namespace orv {

// Where recordings are heard. The real one lives in the sound module (Qt
// Multimedia), which the program loads only when sound is first needed, so
// that starting up does not wait for the audio libraries.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // False on a machine without an audio output: nothing is heard.
    virtual bool available() = 0;
    // Plays in the background; a new sound replaces the one still playing.
    virtual void play(const QUrl& recording) = 0;
    // Returns when the sound has ended, at the latest after lengthMs (some
    // outputs report playing forever), or on an error.
    virtual void playAndWait(const QUrl& recording, int lengthMs) = 0;
};

// The sound module's one entry point (see sound_module.h).
using MakeSoundOutput = SoundOutput* (*)();
inline constexpr char kMakeSoundOutputSymbol[] = "orvantis_make_sound_output";

}  // namespace orv
