#pragma once

#include <QDialog>

#include "model/game.h"
#include "shell/shell_state.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace orv {

class PlayerButton;

// The small box in which a human chooses a number of armies within
// minimum..maximum. It opens in the status panel's corner of the main window
// and cannot be cancelled; it changes nothing in the game but the panel's
// corner. Layout 0 is a scroll bar, 1 a scroll bar with "<" and ">", 2
// buttons of -5..+5. Placement opens at maximum, the test at minimum.
class ArmyCountBox : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Placement, Test };

    ArmyCountBox(Game& game, ShellState& shell, QWidget* mainWindow, int layout, Mode mode, int minimum,
                 int maximum);

    int value() const { return value_; }
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    // Moves the box to the panel's corner of the main window.
    void placeInCorner();

public slots:
    void accept() override;
    void reject() override {}  // there is no way out but a number

signals:
    void cornerChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    template <class Form>
    void build();
    void setValue(int v);

    Game& game_;
    ShellState& shell_;
    QWidget* mainWindow_;
    Mode mode_;
    int min_ = 0;
    int max_ = 0;
    int value_ = 0;
    QLabel* prompt_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QScrollBar* bar_ = nullptr;
    PlayerButton* player_ = nullptr;
};

// Runs the box and returns the count chosen in it.
int runArmyCountBox(Game& game, ShellState& shell, QWidget* mainWindow, int layout, ArmyCountBox::Mode mode,
                    int minimum, int maximum);

}  // namespace orv
