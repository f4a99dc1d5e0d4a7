#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

namespace Ui {
class ReplayWatchDialog;
}

namespace orv {

// "Watch Replay"'s controls: play at a chosen speed, pause, one step at a
// time, jump to a round, stop. The replay itself is the owner's: these
// controls only call it.
class ReplayWatchDialog : public QDialog {
    Q_OBJECT

public:
    struct Replay {
        // Plays through the next step; false at the end (or when it failed).
        std::function<bool(bool fast)> step;
        // Plays (or starts again and plays) up to the start of round; false when it failed.
        std::function<bool(int round)> jumpToRound;
        // "Round 3, step 120 of 950" and whether the end is reached.
        std::function<QString()> position;
        std::function<bool()> atEnd;
        int lastRound = 0;
    };

    explicit ReplayWatchDialog(Replay replay, QWidget* parent = nullptr);
    ~ReplayWatchDialog() override;

    // Steps per second at each of the slider's places.
    static int stepsPerSecond(int speed);
    bool playing() const { return timer_.isActive(); }

private:
    void setPlaying(bool on);
    void tick();
    void playTick();
    void singleStep();
    void jump();
    void showPosition();
    void applySpeed();
    // Runs one of the replay's calls unless one is already running: a step's
    // pauses and boxes run nested event loops, in which the timer still fires.
    template <class Call>
    void once(Call call);

    std::unique_ptr<Ui::ReplayWatchDialog> ui_;
    Replay replay_;
    QTimer timer_;
    bool inCall_ = false;
};

}  // namespace orv
