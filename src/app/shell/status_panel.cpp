/*
 * Shows the prompt or warning of the moment in a corner of the map and passes the panel's clicks
 * on through the shared ShellState. refreshStatus and showWarning remember what they last showed
 * and do nothing when asked for it again; their texts reach the labels and screen readers by way
 * of setLines and announce. The corner is kept in ShellState, and moveToCorner turns it into a
 * position when the panel is shown, the client area is resized or the player's button is clicked.
 */
#include "shell/status_panel.h"

#include <QAccessible>
#include <QEvent>

#include "settings/player_button.h"
#include "shell/dialog_units.h"
#include "shell/status_texts.h"
#include "ui_status_panel.h"

namespace orv {

StatusPanel::StatusPanel(Game& game, ShellState& shell, QWidget* client)
    : QFrame(client), ui_(std::make_unique<Ui::StatusPanel>()), game_(game), shell_(shell)
{
    ui_->setupUi(this);
    setAutoFillBackground(true);
    // The keyboard belongs to the main window; Tab reaches the buttons after
    // the territories (the main window walks that ring), a click leaves the focus alone.
    ui_->playerButton->setFocusPolicy(Qt::TabFocus);
    ui_->exitButton->setFocusPolicy(Qt::TabFocus);
    ui_->playerButton->setPlayer(game_, game_.state.currentPlayer);
    const QSize lineSize = dialogUnits(*this, 79, 12);
    const QSize buttonSize = dialogUnits(*this, 30, 12);
    // The longest prompts must fit on one line.
    const int textWidth = std::max(
        lineSize.width(), fontMetrics().horizontalAdvance(QStringLiteral("Press 'Exit' to continue")) + 4);
    // Minimum widths must be set before adjustSize, since the size is then fixed and later texts
    // can't widen the panel.
    ui_->firstLine->setMinimumWidth(textWidth);
    ui_->secondLine->setMinimumWidth(textWidth);
    // Takes the larger of the two sizes, but lets the hint add at most 8 pixels of height: 60x24
    // with a hint of 75x40 gives 75x32.
    ui_->exitButton->setFixedSize(
        buttonSize.expandedTo(ui_->exitButton->sizeHint().boundedTo(QSize(1000, buttonSize.height() + 8))));
    ui_->playerButton->setMinimumHeight(ui_->exitButton->height());
    ui_->playerButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    adjustSize();
    setFixedSize(size());
    connect(ui_->exitButton, &QPushButton::clicked, this, [this] {
        shell_.exitRequested = 1;
        emit focusToMainWindow();
    });
    connect(ui_->playerButton, &QAbstractButton::clicked, this, [this] {
        // Steps 1, 2, 3, 4 and back to 1. The call to place that follows also drops a pending Exit
        // request.
        shell_.panelCorner = shell_.panelCorner % 4 + 1;
        place();
        emit cornerChanged();
        emit focusToMainWindow();
    });
    client->installEventFilter(this);
    // place reads the corner, so it must be set first.
    shell_.panelCorner = 4;
    place();
}

StatusPanel::~StatusPanel() = default;

QList<QAbstractButton*> StatusPanel::keyboardButtons() const
{
    return {ui_->exitButton, ui_->playerButton};
}

QString StatusPanel::firstLine() const
{
    return ui_->firstLine->text();
}
QString StatusPanel::secondLine() const
{
    return ui_->secondLine->text();
}

bool StatusPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    // The event is only observed; the client still handles its own resize.
    return false;
}

void StatusPanel::place()
{
    moveToCorner();
    shell_.exitRequested = 0;
}

// Only moves, leaving exitRequested alone, which is why showEvent uses it instead of place.
void StatusPanel::moveToCorner()
{
    const QSize client = parentWidget()->size();
    const int c = shell_.panelCorner;
    const int x = (c == 2 || c == 4) ? client.width() - width() : 0;
    const int y = (c == 3 || c == 4) ? client.height() - height() : 0;
    // In a client area smaller than the panel the top left part stays visible. At 800x600 with a
    // panel of 160x60, corner 4 gives 640, 540.
    move(std::max(0, x), std::max(0, y));
}

void StatusPanel::showEvent(QShowEvent* event)
{
    // The army-count box may have moved the corner while the panel was hidden.
    moveToCorner();
    QFrame::showEvent(event);
}

void StatusPanel::setLines(const std::string& first, const std::string& second)
{
    ui_->firstLine->setText(QString::fromStdString(first));
    ui_->secondLine->setText(QString::fromStdString(second));
    announce();
}

void StatusPanel::announce()
{
    // Screen readers hear the prompt as the panel's name whenever it changes.
    const QString prompt = (firstLine() + QLatin1Char(' ') + secondLine()).simplified();
    // Keeps readers from hearing the same prompt twice, as refreshStatus may announce again after
    // setLines.
    if (accessibleName() == prompt) return;
    setAccessibleName(prompt);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void StatusPanel::redrawColourButton()
{
    ui_->playerButton->setPlayer(game_, game_.state.currentPlayer);
}

void StatusPanel::refreshStatus()
{
    if (game_.state.roundNumber < 1) return;
    if (game_.state.gamePhase == shownPhase_ && game_.state.currentPlayer == shownPlayer_) return;
    shownPhase_ = game_.state.gamePhase;
    shownPlayer_ = game_.state.currentPlayer;
    redrawColourButton();
    // Blanked even when the phase has no prompt; then the old first line stays with an empty
    // second line, and the announce below reports that.
    ui_->secondLine->setText(QStringLiteral(" "));
    if (const auto lines = promptFor(game_)) setLines(lines->first, lines->second);
    announce();
    emit focusToMainWindow();
}

void StatusPanel::showWarning(int code)
{
    if (game_.state.roundNumber < 1 || code == shownWarning_) return;
    shownWarning_ = code;
    // Forgetting the phase makes the next refreshStatus replace the warning with the prompt, even
    // if phase and player have not changed.
    shownPhase_.reset();
    const StatusLines lines = warningFor(code);
    setLines(lines.first, lines.second);
    // Code 0 and codes above 9 show their text without moving the focus.
    if (code >= 1 && code <= 9) emit focusToMainWindow();
}

}  // namespace orv
