#pragma once

#include <QFrame>
#include <QList>

class QAbstractButton;
#include <memory>
#include <optional>

#include "model/game.h"
#include "shell/shell_state.h"

namespace Ui {
class StatusPanel;
}

namespace orv {

// The small panel in a corner of the map: two lines of prompt or warning,
// the current player's button (which moves the panel to the next corner)
// and "Exit".
class StatusPanel : public QFrame {
    Q_OBJECT

public:
    StatusPanel(Game& game, ShellState& shell, QWidget* client);
    ~StatusPanel() override;

    void refreshStatus();
    void showWarning(int code);
    void redrawColourButton();
    // Back into its corner of the client area; also clears the Exit request.
    void place();

    // Exit and the player button, in the order the keyboard reaches them.
    QList<QAbstractButton*> keyboardButtons() const;

    QString firstLine() const;
    QString secondLine() const;

signals:
    void focusToMainWindow();
    void cornerChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void moveToCorner();
    void setLines(const std::string& first, const std::string& second);
    void announce();

    std::unique_ptr<Ui::StatusPanel> ui_;
    Game& game_;
    ShellState& shell_;
    std::optional<GamePhase> shownPhase_;  // empty: a warning or nothing is shown
    int shownPlayer_ = -100;
    int shownWarning_ = -100;
};

}  // namespace orv
