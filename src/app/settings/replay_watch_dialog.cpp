/*
 * Drives a replay through the callbacks handed in by the owner, with one timer for playing and
 * buttons for single steps and jumps. The slider's speed is turned into a timer interval and a
 * number of steps per tick. Ticks, single steps and jumps run inside once, so they never overlap,
 * and each refreshes the position text afterwards. setPlaying brings timer and buttons in line
 * with the replay's end; the timer itself is the record of whether it plays.
 */
#include "settings/replay_watch_dialog.h"

#include <algorithm>
#include <array>

#include "shell/dialog_placement.h"
#include "ui_replay_watch_dialog.h"

namespace orv {
namespace {

constexpr std::array<int, 9> kStepsPerSecond{1, 2, 4, 8, 15, 30, 60, 120, 250};
// The timer never runs faster than this; higher speeds play several steps a tick.
constexpr int kShortestTickMs = 20;

}  // namespace

// Places outside 1..9 take the nearest end: 0 gives 1 step per second, 12 gives 250.
int ReplayWatchDialog::stepsPerSecond(int speed)
{
    return kStepsPerSecond[static_cast<size_t>(std::clamp(speed, 1, 9) - 1)];
}

ReplayWatchDialog::ReplayWatchDialog(Replay replay, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ReplayWatchDialog>()), replay_(std::move(replay))
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui_->roundBox->setRange(0, std::max(0, replay_.lastRound));
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ReplayWatchDialog::tick);
    connect(ui_->playButton, &QPushButton::clicked, this, [this] { setPlaying(!playing()); });
    connect(ui_->stepButton, &QPushButton::clicked, this, &ReplayWatchDialog::singleStep);
    connect(ui_->jumpButton, &QPushButton::clicked, this, &ReplayWatchDialog::jump);
    connect(ui_->stopButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->speedSlider, &QSlider::valueChanged, this, &ReplayWatchDialog::applySpeed);
    // The slider got its value before the connection above, so no signal has announced it; without
    // this call the timer would keep its default interval of 0.
    applySpeed();
    showPosition();
    ui_->playButton->setFocus();
    keepPlaced(this, parent, Placement::TopLeftOfWindow);
}

ReplayWatchDialog::~ReplayWatchDialog() = default;

void ReplayWatchDialog::applySpeed()
{
    const int rate = stepsPerSecond(ui_->speedSlider->value());
    ui_->speedValue->setText(tr("%1 steps/s").arg(rate));
    // A rate of 4 gives 250 ms; a rate of 250 would give 4 ms and is held at 20.
    timer_.setInterval(std::max(kShortestTickMs, 1000 / rate));
}

void ReplayWatchDialog::setPlaying(bool on)
{
    // A start at the end becomes a stop, so callers may also use setPlaying(false) just to refresh
    // the buttons.
    if (on && replay_.atEnd()) on = false;
    if (on)
        timer_.start();
    else
        timer_.stop();
    // The button says what it does next; its accessible name follows it.
    ui_->playButton->setText(on ? tr("&Pause") : tr("&Play"));
    ui_->playButton->setAccessibleName(on ? tr("Pause") : tr("Play"));
    ui_->stepButton->setEnabled(!on && !replay_.atEnd());
    ui_->playButton->setEnabled(on || !replay_.atEnd());
}

// A call that arrives during another is dropped, not queued. The play button does not go through
// here, so Pause works while a step is running.
template <class Call>
void ReplayWatchDialog::once(Call call)
{
    if (inCall_) return;
    inCall_ = true;
    call();
    inCall_ = false;
}

void ReplayWatchDialog::tick()
{
    once([this] { playTick(); });
}

void ReplayWatchDialog::playTick()
{
    const int rate = stepsPerSecond(ui_->speedSlider->value());
    // At 250 steps per second and 20 ms this is 5. At 15 the interval is 66 ms and 990 / 1000
    // truncates to 0, which max raises to 1.
    const int perTick = std::max(1, rate * timer_.interval() / 1000);
    // Several steps to a tick are played without their pauses.
    for (int i = 0; i < perTick; ++i)
        if (!replay_.step(perTick > 1)) break;
    showPosition();
    if (replay_.atEnd()) setPlaying(false);
}

void ReplayWatchDialog::singleStep()
{
    once([this] {
        replay_.step(false);
        showPosition();
        // Called after the step because that step may have reached the end, which disables both
        // buttons.
        setPlaying(false);
    });
}

void ReplayWatchDialog::jump()
{
    once([this] {
        // Stops the timer before the long call; the second setPlaying(false) is needed because the
        // jump may have reached the end or left it.
        setPlaying(false);
        replay_.jumpToRound(ui_->roundBox->value());
        showPosition();
        setPlaying(false);
    });
}

void ReplayWatchDialog::showPosition()
{
    ui_->positionLabel->setText(replay_.position());
}

}  // namespace orv
