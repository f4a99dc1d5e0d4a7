#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "shell/sound_output.h"

namespace orv {

// Where the sound module is looked for, first found first: beside the
// installed program (bin/../lib/orvantis), then where the build put it.
QStringList soundModuleCandidates();

// Loads the sound module from the first candidate that has one; an output
// that stays silent when none can be loaded (the program plays on without
// sound, as on a machine without an audio device).
std::unique_ptr<SoundOutput> loadSoundOutput(const QStringList& candidates = soundModuleCandidates());

}  // namespace orv
