#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "map/map_image.h"
#include "model/game.h"
#include "persistence/campaign_file.h"
#include "persistence/load_outcome.h"
#include "replay/replay_recorder.h"
#include "shell/shell_state.h"

namespace orv {

class MapWidget;
class MapHighlighter;
class StatusPanel;
class OddsPanel;
class BattleLogPanel;
class TurnLine;
class GameSummaryDialog;
class SoundPlayer;
class QtGameUi;
}  // namespace orv
class QMenu;
namespace orv {

// The program's one window: menu, step timer, keyboard and mouse, the map
// and the status panel. It owns the game and the map image.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Applies the built-in settings, then those of the user's configuration
    // file ($XDG_CONFIG_HOME/orvantis/WinOrva.CNF, read once, here).
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Game& game() { return game_; }
    MapImage& image() { return image_; }
    ShellState& shell() { return shell_; }
    MapWidget& mapWidget() { return *map_; }
    MapHighlighter& highlighter() { return *highlighter_; }
    SoundPlayer& sounds() { return *sounds_; }
    StatusPanel* statusPanel();
    OddsPanel* oddsPanel();
    BattleLogPanel& battleLog()
    {
        makeBattleLog();
        return *log_;
    }
    TurnLine* turnLine();
    // The window shown once when a game is won; null before.
    GameSummaryDialog* gameSummary();
    QtGameUi& ui() { return *ui_; }
    bool timerRunning() const { return timer_.isActive(); }
    int attentionRequests() const { return attentionRequests_; }
    const std::string& configurationFile() const { return configPath_; }

    // Shows the title screen, then plays the welcome sound and runs
    // afterWelcome from the event loop. A window not yet exposed paints
    // its title when the loop delivers the exposure: the welcome waits for
    // that paint (for a second at most), so the title is never held back by
    // the sound or by loading the sound module.
    void finishStartUp(std::function<void()> afterWelcome = {});
    bool setStepTimer(bool on);
    // Runs a dialog or message box with the game held and the panel hidden.
    // Nested inside a game step it leaves the step's hold on the game alone.
    void runModal(const std::function<void()>& dialog);
    void createStatusPanel();
    void destroyStatusPanel();
    void showStatusPanel(bool shown);
    // The window's side of ending a game: back to the title screen.
    void leaveGame();

    // Commands of the menu, also for tests.
    void newGame();
    bool startNewGame();
    void loadGame();
    // Load Game without its file dialog: the saved game at path (a file the
    // program was started with).
    void loadGameFrom(const std::string& path);
    void saveGame();
    void restartGame();
    void saveConfiguration();
    void copyMapToClipboard();
    void pauseGame();
    void showBarCharts();
    void showAbout();
    void choosePlacementBox();
    void openGameSetup();
    void openPlayerSetup();
    void openDisplaySettings();
    void openSoundSettings();
    void openMapColors();
    void requestExit();
    void loadCampaign();
    void createCampaign();
    void showCampaignDescription();
    // The odds panel's button: the attack chosen, repeated as clicks on the
    // defender followed by the timer's step would repeat it, until the
    // territory falls or the attacker is down to the panel's limit.
    void attackUntilItFalls();
    void showOddsPanel(bool on);
    // After a step (also for tests): the odds, the turn line and, once a
    // game is won, its summary.
    void afterStep();
    void showBattleLog(bool on);
    bool battleLogShown() const;
    // The battle log's "Save as Text...": a file dialog, then the text.
    void saveBattleLog();
    // Loads the campaign at path and starts its current scenario, as "Load
    // Campaign" does once its file dialog has been answered (a game in
    // progress is given up after the usual question). True when a scenario
    // runs. For a file named on the command line: call it after
    // finishStartUp().
    bool openCampaignFile(const QString& path);
    // The rules' advance after a human won a campaign game: the file moves
    // on to the next scenario.
    void advanceCampaign();
    // Shows a just-loaded scenario's map and panel beneath its Campaign
    // Information view.
    void presentScenario();
    const Campaign& campaign() const { return campaign_; }
    // File > "Save Replay" and "Watch Replay" (replay_commands.cpp).
    void saveReplay();
    void watchReplay();
    // Watch Replay on a file already chosen; true when it was played.
    bool watchReplayFile(const QString& path);
    const ReplayRecorder& recorder() const { return recorder_; }
    // Save Game's dialog and file; 1 when written. Also the rules' offer to
    // save a game before its first round.
    int saveCurrentGame();

signals:
    // The title is on the screen (its first paint, or a second after
    // finishStartUp() without one): what start-up left for later can run.
    void titleShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildMenus();
    // Zoom, fitting and owner marks, after the Options menu's entries.
    void addViewCommands(QMenu* options);
    void tick();
    // One step of the turn state machine with the game held: clicked is the
    // territory a click hit (-1 beside every territory, 0 for the timer and a
    // restart). With again, a second timer step follows while a game goes on.
    void runStep(int clicked, bool again = false);

    void onMapClicked(QPoint position);
    // The keyboard's side of the map: scroll t into view, find a window
    // point on it ((-1, -1) when none), click the ring's territory.
    void showTerritory(int t);
    QPoint windowPointOf(int t) const;
    bool clickFocusTerritory();
    // Asks for attention when a human's turn starts behind another window.
    void cueHumanTurn();
    bool selectMap();
    void showLoadingScreen();
    LoadOutcome loadSavedGameAndMap(const std::string& path = {});  // empty: ask for the file
    void applyStartupSettings();
    // The welcome sound after the title's first paint, once.
    void welcome();
    // The battle log's dock, made once: at start when it is shown, else once
    // the title is on the screen (or when first asked for).
    void makeBattleLog();
    bool gameInProgress() const;
    bool confirmQuit();
    void endCurrentGame();
    void showStop(const QString& text, const QString& caption);
    // True (after saying so) when the settings are locked for the game loaded.
    bool refuseLockedSettings();
    // Puts the configured colours of entries 0..19 on the map.
    void applyPaletteToMap();
    // After the campaign's loader has answered: on success the scenario runs,
    // otherwise (except after a Cancel) the failure's message and the title
    // screen with the user's settings.
    bool startLoadedScenario(LoadOutcome outcome);
    bool runCampaign(int continuing);
    bool continueCampaign();

    Game game_;
    MapImage image_;
    ShellState shell_;
    std::string configPath_;
    MapWidget* map_ = nullptr;
    std::unique_ptr<MapHighlighter> highlighter_;
    std::unique_ptr<SoundPlayer> sounds_;
    bool welcomed_ = false;
    std::function<void()> afterWelcome_;
    QPointer<StatusPanel> panel_;    // owned by the map's viewport, its parent
    QPointer<OddsPanel> odds_;       // likewise
    QPointer<TurnLine> turnLine_;    // likewise
    BattleLogPanel* log_ = nullptr;  // in a dock of the window
    QPointer<GameSummaryDialog> summary_;
    bool summaryShown_ = false;  // for the game on the board
    QWidget* logDock_ = nullptr;
    std::unique_ptr<QtGameUi> ui_;
    // Every game is recorded: the rules' port writes down their answers.
    ReplayRecorder recorder_;
    std::unique_ptr<RecordingGameUi> recordingUi_;
    Campaign campaign_;
    uint8_t scenarioPlaying_ = 0;  // the campaign's scenario the loaded game was started from
    QTimer timer_;
    bool closing_ = false;
    int attentionRequests_ = 0;
    std::tuple<int, int, bool> cuedTurn_{-1, -1, false};  // round, player, set-up
};

}  // namespace orv
