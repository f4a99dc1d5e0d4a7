/*
 * Checks how game events become sounds, from the choice of a recording to the call on the output.
 * chooseSound is tested alone against game settings and window state, and waveDurationMs against
 * small wave files built in memory by pcmWave. SoundPlayer is then run on temporary folders
 * holding such files, once with the machine's own output and once with RecordingOutput, which logs
 * calls instead of making sound. The last test loads the real sound module and also plays with
 * none present.
 */
#include <QtTest>

#include "shell/sound_module.h"
#include "shell/sound_player.h"

using namespace orv;

namespace {

// Builds a one-channel PCM wave file of silence with the usual 44-byte header. For 22050 Hz, 16
// bits and 1500 ms the data takes 22050 * 2 * 1500 / 1000 = 66150 bytes. The product is formed in
// int before the division, which limits 16-bit sound at that rate to about 48 seconds.
QByteArray pcmWave(int rate, int bits, int milliseconds)
{
    const int bytesPerSample = bits / 8;
    const quint32 dataSize = static_cast<quint32>(rate * bytesPerSample * milliseconds / 1000);
    QByteArray out;
    // Copies the bytes in the machine's own order. Wave files are little-endian, so the result is
    // valid only on a little-endian machine.
    auto put32 = [&](quint32 v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](quint16 v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36, plus the data.
    put32(36 + dataSize);
    out.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * bytesPerSample);
    put16(bytesPerSample);
    put16(bits);
    out.append("data");
    put32(dataSize);
    // Silence is 128 for 8-bit samples, which are unsigned, and 0 for 16-bit ones, which are
    // signed.
    out.append(QByteArray(dataSize, char(bits == 8 ? 128 : 0)));
    return out;
}

// Writes down what the player asks of its output.
class RecordingOutput : public SoundOutput {
public:
    // Holds a reference to the test's list, because the player takes ownership of the output while
    // the test still needs to read the log.
    explicit RecordingOutput(QStringList& log) : log_(log) {}
    bool available() override { return true; }
    void play(const QUrl& recording) override { log_ << "play " + recording.fileName(); }
    void playAndWait(const QUrl& recording, int lengthMs) override
    {
        log_ << QStringLiteral("wait %1 %2").arg(recording.fileName()).arg(lengthMs);
    }

private:
    QStringList& log_;
};

}  // namespace

class SoundPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void eventsChooseTheirRecordingAndMode();
    void switchesAndInactiveWindowSilenceEverything();
    void lengthComesFromTheWaveHeader();
    void synchronousSoundNeverHangs();
    void outputHearsEachSoundInItsMode();
    void moduleLoadsFromTheBuildAndItsAbsenceIsSilent();
};

void SoundPlayerTest::eventsChooseTheirRecordingAndMode()
{
    Game g;
    g.sounds = SoundSettings{};
    ShellState shell;
    struct Case {
        SoundEvent event;
        int player, recording;
        bool sync;
    };
    // One human and one computer player, since the same event can differ in mode between them:
    // capturing a territory plays in the background for player 1 but is waited for with player 2.
    g.playerRecords[1].kind = Human;
    g.playerRecords[2].kind = Aggressive;
    const Case cases[] = {
        {SoundEvent::CaptureContinent, 1, 161, false}, {SoundEvent::CaptureContinent, 2, 161, true},
        {SoundEvent::Blockade, 1, 162, true},          {SoundEvent::HumanGameWon, 2, 163, false},
        {SoundEvent::Farewell, 1, 166, true},          {SoundEvent::CaptureTerritory, 1, 171, false},
        {SoundEvent::CaptureTerritory, 2, 171, true},  {SoundEvent::Welcome, 1, 173, true},
        {SoundEvent::PlayerEliminated, 1, 164, false}, {SoundEvent::PlayerEliminated, 2, 164, true},
        {SoundEvent::ComputerBattleWon, 2, 167, true}, {SoundEvent::ComputerBattleLost, 2, 168, true}};
    for (const Case& c : cases) {
        g.state.currentPlayer = c.player;
        const auto choice = chooseSound(g, shell, c.event);
        QVERIFY2(choice.has_value(), qPrintable(QString::number(static_cast<int>(c.event))));
        QCOMPARE(choice->recording, c.recording);
        QCOMPARE(choice->synchronous, c.sync);
    }
    QVERIFY(!chooseSound(g, shell, SoundEvent::NewRound));  // New Round has no recording
    QVERIFY(!chooseSound(g, shell, static_cast<SoundEvent>(11)));
    QVERIFY(!chooseSound(g, shell, static_cast<SoundEvent>(-1)));
}

void SoundPlayerTest::switchesAndInactiveWindowSilenceEverything()
{
    Game g;
    ShellState shell;
    // This switch silences only the error sound; the Blockade check after it shows that others
    // still play.
    g.sounds.soundErrorBeep = 0;
    QVERIFY(!chooseSound(g, shell, SoundEvent::Error));
    QVERIFY(chooseSound(g, shell, SoundEvent::Blockade));
    g.sounds.soundEnabled = 0;
    QVERIFY(!chooseSound(g, shell, SoundEvent::Blockade));
    // Sound is switched on again so that the inactive window alone accounts for the silence that
    // follows.
    g.sounds.soundEnabled = 1;
    shell.windowInactive = 1;
    QVERIFY(!chooseSound(g, shell, SoundEvent::Blockade));
}

void SoundPlayerTest::lengthComesFromTheWaveHeader()
{
    QCOMPARE(waveDurationMs(pcmWave(11025, 8, 1000)), 1000);
    QCOMPARE(waveDurationMs(pcmWave(22050, 16, 1500)), 1500);
    QCOMPARE(waveDurationMs(pcmWave(10000, 8, 10300)), 10300);
    QCOMPARE(waveDurationMs(QByteArray("RIFF....WAVE")), 0);
    QCOMPARE(waveDurationMs(pcmWave(22050, 16, 1000).left(30)), 0);  // cut inside the header
    QByteArray shortData = pcmWave(22050, 16, 1000);
    // Leaves 22050 of the 44100 promised data bytes. At 44100 bytes a second that is 500 ms, so
    // the length follows the bytes present, not the header's claim.
    shortData.truncate(44 + 22050);  // the header promises more than there is
    QCOMPARE(waveDurationMs(shortData), 500);
}

void SoundPlayerTest::synchronousSoundNeverHangs()
{
    QTemporaryDir dir;
    // Named after the recording number that chooseSound gives for Farewell, an event that is
    // waited for.
    QFile f(dir.filePath(QStringLiteral("166.wav")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pcmWave(22050, 16, 300));
    f.close();
    Game g;
    ShellState shell;
    SoundPlayer player(g, shell);
    player.setFolder(dir.path());
    QSignalSpy played(&player, &SoundPlayer::playing);
    QElapsedTimer clock;
    clock.start();
    player.playSound(SoundEvent::Farewell);
    // The signal is expected with or without an audio output, so it reports the chosen sound, not
    // that anything was heard.
    QCOMPARE(played.count(), 1);
    if (player.audioOutputAvailable())
        QVERIFY(clock.elapsed() < 300 + 1000);  // bounded by the recording's length
    else
        QVERIFY(clock.elapsed() < 100);  // no output: nothing plays, nothing waits
}

void SoundPlayerTest::outputHearsEachSoundInItsMode()
{
    QTemporaryDir dir;
    // Only the recordings for Error and Farewell are written; the one for Blockade, 162, is left
    // out on purpose. Each file is closed when its QFile goes out of scope.
    for (const char* name : {"165.wav", "166.wav"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pcmWave(22050, 16, 300));
    }
    Game g;
    ShellState shell;
    SoundPlayer player(g, shell);
    player.setFolder(dir.path());
    QStringList log;
    player.setOutput(std::make_unique<RecordingOutput>(log));
    player.playSound(SoundEvent::Error);     // in the background
    player.playSound(SoundEvent::Farewell);  // waited for, as long as the recording
    player.playSound(SoundEvent::Blockade);  // its recording is missing: nothing
    // The 300 is the length in milliseconds that pcmWave was asked for, so it must have been
    // worked out from the file.
    QCOMPARE(log, (QStringList{"play 165.wav", "wait 166.wav 300"}));
}

void SoundPlayerTest::moduleLoadsFromTheBuildAndItsAbsenceIsSilent()
{
    // The module the program loads: built, and its entry point exported.
    QLibrary module(soundModuleCandidates().last());
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    QVERIFY(module.resolve(kMakeSoundOutputSymbol));
    QVERIFY(loadSoundOutput());

    // No module anywhere: the game plays on without sound.
    Game g;
    ShellState shell;
    SoundPlayer player(g, shell);
    // A path that does not exist leaves the player without a usable output. Playing must still
    // emit its signal and return.
    player.setOutput(loadSoundOutput({QStringLiteral("/nonexistent/orvantis-sound.so")}));
    QSignalSpy played(&player, &SoundPlayer::playing);
    player.playSound(SoundEvent::Farewell);
    QCOMPARE(played.count(), 1);
    QVERIFY(!player.audioOutputAvailable());
}

QTEST_MAIN(SoundPlayerTest)
#include "sound_player_test.moc"
