#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "model/game.h"
#include "port/game_ui.h"
#include "shell/shell_state.h"
#include "shell/sound_output.h"

namespace orv {

struct SoundChoice {
    int recording = 0;  // 161..173
    bool synchronous = false;
};

// Which recording an event plays and how, or nothing: the window is
// inactive, sound is off, the event's switch is off, or it has no recording.
std::optional<SoundChoice> chooseSound(const Game& g, const ShellState& shell, SoundEvent event);

// The playing time of a PCM wave file from its header; 0 when it is not one.
int waveDurationMs(const QByteArray& wave);

// Plays the recordings built into the program. A synchronous sound returns
// when it has ended (at the latest after its length), and at once on a
// machine without an audio output, which plays nothing. The output is the
// sound module, loaded on the first sound or by prepare(), whichever comes
// first; without it the player stays silent.
class SoundPlayer : public QObject {
    Q_OBJECT

public:
    SoundPlayer(const Game& game, const ShellState& shell, QObject* parent = nullptr);
    ~SoundPlayer() override;

    void playSound(SoundEvent event);
    // Loads the sound module and opens the audio output now, so that the
    // first sound is not kept waiting for them.
    void prepare() { output(); }

    // Where recording n is found; ":/sounds/n.wav" unless a test says otherwise.
    void setFolder(const QString& folder) { folder_ = folder; }
    // In place of the sound module (tests).
    void setOutput(std::unique_ptr<SoundOutput> output) { output_ = std::move(output); }
    bool audioOutputAvailable() { return output().available(); }

signals:
    void playing(int recording, bool synchronous);

private:
    QString pathOf(int recording) const;
    SoundOutput& output();

    const Game& game_;
    const ShellState& shell_;
    QString folder_ = QStringLiteral(":/sounds");
    std::unique_ptr<SoundOutput> output_;
};

}  // namespace orv
