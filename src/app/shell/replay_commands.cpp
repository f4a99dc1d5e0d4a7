// File > "Save Replay" and "Watch Replay": the recorded game written as text,
// and a replay played on the map with its controls.
#include <QFile>

#include <memory>

#include "map/map_widget.h"
#include "model/text_field.h"
#include "persistence/atomic_file.h"
#include "persistence/file_choice.h"
#include "port/quiet_ui.h"
#include "replay/replay_player.h"
#include "rules/end_of_game.h"
#include "settings/replay_watch_dialog.h"
#include "shell/main_window.h"
#include "shell/qt_game_ui.h"
#include "shell/status_panel.h"

namespace orv {
namespace {

constexpr const char* kReplayCaption = "Replay Error";
// Far more than the longest game writes; a bigger file is no replay.
constexpr qint64 kLongestReplay = 64 * 1024 * 1024;

FileDialogRequest replayRequest(std::string title)
{
    return {std::move(title), {{"Replays (*.replay)", "*.replay"}, {"All Files (*.*)", "*"}}, "replay"};
}

// The window's port for several steps to one tick: the same colours and
// panel, without the pauses and sounds that pace a game played at its speed.
class BriskScreen : public QuietUi {
public:
    // Holds only a reference, so the wrapped port must outlive it. Calls not forwarded below, such
    // as the territory flashes, pauses and sounds, get QuietUi's answers.
    explicit BriskScreen(GameUi& screen) : screen_(screen) {}
    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override
    {
        screen_.showMessage(text, caption, icon);
    }
    void refreshStatus() override { screen_.refreshStatus(); }
    void showWarning(int code) override { screen_.showWarning(code); }
    void redrawColourButton() override { screen_.redrawColourButton(); }
    void refreshTerritoryColors(int territory) override { screen_.refreshTerritoryColors(territory); }
    void invalidateContinentLabel(int continent) override { screen_.invalidateContinentLabel(continent); }
    void updateConnectorColour() override { screen_.updateConnectorColour(); }
    void advanceGameOverMarquee() override { screen_.advanceGameOverMarquee(); }
    void setWindowTitle(std::string_view title) override { screen_.setWindowTitle(title); }

private:
    GameUi& screen_;
};

}  // namespace

void MainWindow::saveReplay()
{
    if (!recorder_.hasReplay()) {
        ui_->showMessage("No game has been recorded yet", "Unable to Save Replay", MessageIcon::Warning);
        return;
    }
    // One bracket around the choice, the writing and a possible error message holds the game until
    // all of it is done.
    runModal([this] {
        const FileChoice choice = chooseFile(FileDialogKind::Save, replayRequest("Save Replay"), *ui_, *ui_);
        if (choice.outcome != FileDialogOutcome::Chosen) return;
        const std::string text = recorder_.text();
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        writeFileReporting(choice.path, bytes, *ui_, fillIn("Unable to open file '%s'", choice.path),
                           "Replay Save Error");
    });
}

void MainWindow::watchReplay()
{
    // The question comes before the file dialog, so a refusal leaves the game as it was. A loaded
    // game that does not count as in progress is ended without asking.
    if (gameInProgress() && !confirmQuit()) return;
    if (game_.flags.noGame == 0) endCurrentGame();
    FileChoice choice;
    runModal([&] { choice = chooseFile(FileDialogKind::Open, replayRequest("Watch Replay"), *ui_, *ui_); });
    game_.flags.busy = 0;
    if (choice.outcome == FileDialogOutcome::Chosen) watchReplayFile(QString::fromStdString(choice.path));
}

// Reading, parsing and a full trial run come first and leave the window's game alone, so a file
// refused there costs the user nothing. Only then is the current game ended, game_ copied and the
// replay played in its place; afterwards the copy is put back.
bool MainWindow::watchReplayFile(const QString& path)
{
    // Returns false so that a failing check can report and leave in one statement.
    auto refuse = [this](const std::string& reason) {
        ui_->showMessage(replayRefusal(reason), kReplayCaption, MessageIcon::Stop);
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse("the file cannot be read");
    // Tested before readAll(), so a huge file is never loaded into memory.
    if (file.size() > kLongestReplay) return refuse("the file is far too long to be one");
    const QByteArray bytes = file.readAll();
    Replay replay;
    std::string reason;
    if (!parseReplay(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), replay, reason))
        return refuse("it is damaged (" + reason + ")");
    // Played through once unseen first, so that nothing wrong is ever shown.
    ReplaySummary summary;
    // An empty reason means success. The trial run also fills in the summary, whose last round and
    // step count the controls need before the visible playing begins.
    reason = playWholeReplay(replay, nullptr, &summary);
    if (!reason.empty()) return refuse(reason);

    if (game_.flags.noGame == 0) endCurrentGame();
    // The user's settings come back when the watching ends.
    const auto kept = std::make_unique<Game>(game_);
    recorder_.stop();
    // The hold lasts for the whole watch, because dialog.exec() runs an event loop in which the
    // window's step timer can still fire.
    game_.flags.busy = 1;
    ReplayPlayer player(std::move(replay));
    QuietUi quiet;
    // Brings the window up to date in one go after start() or a jump, as steps played on the quiet
    // port do not reach the screen.
    auto present = [&] {
        game_.display.screenMode = ScreenMode::Map;
        map_->imageReplaced();
        map_->updateScrollRanges();
        ui_->refreshTerritoryColors(-1);
        map_->repaintNow();
        ui_->redrawColourButton();
        ui_->refreshStatus();
    };
    const bool started = player.start(game_, image_, quiet);
    if (started) {
        createStatusPanel();
        present();
        showStatusPanel(true);
        BriskScreen brisk(*ui_);
        ReplayWatchDialog::Replay controls;
        controls.lastRound = summary.lastRound;
        // A failure counts as the end too, so the controls do not go on asking for steps that
        // cannot come.
        controls.atEnd = [&] { return player.atEnd() || player.failed(); };
        controls.step = [&](bool fast) {
            // One call may take several entries of the replay: those that are not steps are
            // applied on the way, and the loop returns at the first that is. False means that
            // next() could give no more.
            while (player.next(game_, fast ? static_cast<GameUi&>(brisk) : *ui_))
                if (player.lastWasStep()) return true;
            return false;
        };
        controls.jumpToRound = [&](int round) {
            // Rounds already played are reached by playing again from the start.
            if (game_.flags.noGame == 1 || game_.state.roundNumber > round) {
                // From round 7, a jump to round 4 starts over, while a jump to 7 or 9 plays on
                // from the present position. A game that has ended starts over for whichever round
                // is asked.
                if (!player.start(game_, image_, quiet)) return false;
            }
            const bool reached = player.runToRound(game_, quiet, round);
            // The quiet port has no link to this window, so the title is set by hand. Before round
            // 1 it is left as it is.
            if (game_.state.roundNumber >= 1)
                setWindowTitle(QStringLiteral("Orvantis Round: %1").arg(game_.state.roundNumber));
            // Also done when the round was not reached, so the map shows where the playing
            // stopped.
            present();
            return reached;
        };
        controls.position = [&] {
            if (player.failed()) return QString::fromStdString(replayRefusal(player.error()));
            const QString where = QStringLiteral("Round %1, step %2 of %3")
                                      .arg(game_.state.roundNumber)
                                      .arg(player.steps())
                                      .arg(summary.steps);
            return player.atEnd() ? where + QStringLiteral(": the end") : where;
        };
        // The controls refer to local variables by reference. The dialog is declared after them
        // and so is destroyed first.
        ReplayWatchDialog dialog(std::move(controls), this);
        dialog.exec();
    }
    // Back to the title screen with the user's settings and no game.
    game_.state.campaignActive = 0;
    // When the replay's game is already over, or none was started, only the window's side of
    // leaving remains.
    if (game_.flags.noGame == 0)
        endGame(game_, *ui_);
    else
        leaveGame();
    // Restored last, because leaving the replay's game works on game_ and would otherwise act on
    // the user's copy. That copy was taken after the earlier game had been ended.
    game_ = *kept;
    game_.flags.busy = 0;
    // A failed start is reported only now, with the title screen and the settings already back.
    if (!started) return refuse(player.error());
    return true;
}

}  // namespace orv
