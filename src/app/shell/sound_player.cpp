/*
 * Turns a game event into a recording. A table ties each event to its settings switch, its
 * recording number and a playback mode; chooseSound reads that table together with the settings
 * and the current player, and the player then locates the recording and hands it to the sound
 * output. The output is obtained on first use and kept. A sound that is waited for is first
 * measured from its wave header, because that length limits the wait.
 */
#include "shell/sound_player.h"

#include <QFile>
#include <QUrl>
#include <QtEndian>

#include "model/model_ops.h"
#include "shell/sound_module.h"

namespace orv {
namespace {

// AsyncForHumans plays in the background on a human's turn and is waited for on any other turn.
enum class Playback { Async, Sync, AsyncForHumans };

struct EventSound {
    SoundEvent event;
    // A pointer to member, so the switch is read from the live settings at each event and not
    // copied into the table.
    int32_t SoundSettings::*enabled;
    int recording;  // 0: none
    Playback playback;
};

constexpr EventSound kEvents[] = {
    {SoundEvent::CaptureContinent, &SoundSettings::soundCaptureContinent, 161, Playback::AsyncForHumans},
    {SoundEvent::Blockade, &SoundSettings::soundBlockadeWarning, 162, Playback::Sync},
    {SoundEvent::HumanGameWon, &SoundSettings::soundHumanGameWon, 163, Playback::Async},
    {SoundEvent::ComputerGameWon, &SoundSettings::soundComputerGameWon, 164, Playback::Async},
    {SoundEvent::Error, &SoundSettings::soundErrorBeep, 165, Playback::Async},
    {SoundEvent::Farewell, &SoundSettings::soundFarewell, 166, Playback::Sync},
    {SoundEvent::HumanBattleWon, &SoundSettings::soundHumanBattleWon, 167, Playback::Sync},
    {SoundEvent::HumanBattleLost, &SoundSettings::soundHumanBattleLost, 168, Playback::Sync},
    {SoundEvent::Plague, &SoundSettings::soundPlagueWarning, 169, Playback::Sync},
    {SoundEvent::Rebellion, &SoundSettings::soundRebellionWarning, 170, Playback::Sync},
    {SoundEvent::CaptureTerritory, &SoundSettings::soundCaptureTerritory, 171, Playback::AsyncForHumans},
    {SoundEvent::Welcome, &SoundSettings::soundWelcome, 173, Playback::Sync},
    {SoundEvent::NewRound, &SoundSettings::soundNewRound, 0, Playback::Async},
    {SoundEvent::PlayerEliminated, &SoundSettings::soundPlayerEliminated, 164, Playback::AsyncForHumans},
    {SoundEvent::ComputerBattleWon, &SoundSettings::soundComputerBattleWon, 167, Playback::Sync},
    {SoundEvent::ComputerBattleLost, &SoundSettings::soundComputerBattleLost, 168, Playback::Sync},
};

// The caller must have checked that four bytes exist at this offset; nothing is checked here.
uint32_t le32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

}  // namespace

std::optional<SoundChoice> chooseSound(const Game& g, const ShellState& shell, SoundEvent event)
{
    if (shell.windowInactive == 1 || g.sounds.soundEnabled == 0) return std::nullopt;
    for (const EventSound& e : kEvents) {
        if (e.event != event) continue;
        if (g.sounds.*e.enabled == 0 || e.recording == 0) return std::nullopt;
        const int p = g.state.currentPlayer;
        // The slot test comes first because it guards the index into playerRecords. A current
        // player outside the slots counts as not human, so an AsyncForHumans sound is then waited
        // for.
        const bool human = isPlayerSlot(p) && isHuman(g.playerRecords[p]);
        const bool sync = e.playback == Playback::Sync || (e.playback == Playback::AsyncForHumans && !human);
        return SoundChoice{e.recording, sync};
    }
    return std::nullopt;
}

int waveDurationMs(const QByteArray& wave)
{
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE") return 0;
    uint32_t byteRate = 0;
    qsizetype at = 12;
    while (at + 8 <= wave.size()) {
        const QByteArray id = wave.mid(at, 4);
        const uint32_t size = le32(wave, at + 4);
        const qsizetype body = at + 8;
        // The byte rate is the four bytes at offset 8 of the format chunk, so the chunk must hold
        // its 16 basic bytes within the file.
        if (id == "fmt " && size >= 16 && body + 16 <= wave.size()) byteRate = le32(wave, body + 8);
        if (id == "data") {
            // The format chunk has to come before the data; otherwise the rate is still 0 and the
            // division below must not be reached.
            if (byteRate == 0) return 0;
            // The header may claim more data than the file holds, so only the bytes present count:
            // 22050 bytes at 11025 bytes a second give 2000 ms. The 64-bit type keeps the
            // multiplication by 1000 from overflowing.
            const uint64_t available = std::min<uint64_t>(size, static_cast<uint64_t>(wave.size() - body));
            return static_cast<int>(available * 1000 / byteRate);
        }
        // Chunks are padded to an even length: one of 17 bytes is followed by a pad byte, which
        // its size does not include.
        at = body + size + (size & 1);
    }
    return 0;
}

SoundPlayer::SoundPlayer(const Game& game, const ShellState& shell, QObject* parent)
    : QObject(parent), game_(game), shell_(shell)
{
}

SoundPlayer::~SoundPlayer() = default;

SoundOutput& SoundPlayer::output()
{
    // loadSoundOutput falls back to a silent output and does not return null, so the reference is
    // valid. An output given through setOutput beforehand keeps the module from being loaded.
    if (!output_) output_ = loadSoundOutput();
    return *output_;
}

QString SoundPlayer::pathOf(int recording) const
{
    return folder_ + QStringLiteral("/%1.wav").arg(recording);
}

void SoundPlayer::playSound(SoundEvent event)
{
    const auto choice = chooseSound(game_, shell_, event);
    if (!choice) return;
    // Sent before the device and the file are checked, so listeners hear of the choice even when
    // nothing is played.
    emit playing(choice->recording, choice->synchronous);
    if (!audioOutputAvailable()) return;
    const QString path = pathOf(choice->recording);
    if (!QFile::exists(path)) return;
    // QUrl needs the qrc scheme for built-in resources: ":/sounds/161.wav" becomes
    // "qrc:/sounds/161.wav".
    const QUrl url =
        path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
    if (!choice->synchronous) {
        output().play(url);
        return;
    }
    QFile file(path);
    const int length = file.open(QIODevice::ReadOnly) ? waveDurationMs(file.readAll()) : 0;
    // A file that cannot be read or measured is skipped, since there would be no length to limit
    // the wait.
    if (length > 0) output().playAndWait(url, length);
}

}  // namespace orv
