/*
 * Fills the end-of-game window once, in the constructor: the headline and standings are copied out
 * of the game into the form's widgets, so later changes to the game do not show here. The buttons
 * apart from Close act through signals, which leaves the work to whoever connected them. The two
 * accessors read the widgets back rather than the game.
 */
#include "shell/game_summary_dialog.h"

#include <QHeaderView>
#include <algorithm>
#include <cstring>
#include <vector>

#include "model/model_ops.h"
#include "settings/dialog_fields.h"
#include "ui_game_summary_dialog.h"

namespace orv {

namespace {

// The name is a fixed-size field, so the length is bounded by its size in case no terminator is
// stored. An empty name in slot 3 gives "Player 3".
QString nameOf(const Game& g, int p)
{
    const auto& name = g.playerRecords[p].name;
    const QString text =
        QString::fromLatin1(name.data(), static_cast<int>(strnlen(name.data(), name.size())));
    return text.isEmpty() ? QStringLiteral("Player %1").arg(p) : text;
}

}  // namespace

GameSummaryDialog::GameSummaryDialog(const Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::GameSummaryDialog>())
{
    ui_->setupUi(this);
    nameControlsByCaption(this);
    const int winner = g.state.currentPlayer;
    ui_->winner->setText(isPlayerSlot(winner) ? QStringLiteral("%1 has won the game in round %2.")
                                                    .arg(nameOf(g, winner))
                                                    .arg(g.state.roundNumber)
                                              : QStringLiteral("The game is over."));

    // Every player who took part, the most territories first.
    std::vector<int> players;
    // Slots count from 1 up to and including kPlayerSlots. Eliminated players are kept, since
    // their status is dead and not inactive.
    for (int p = 1; p <= kPlayerSlots; ++p)
        if (g.playerRecords[p].status != StatusInactive) players.push_back(p);
    // Stable, so ties stay in slot order: players 1, 2 and 3 with 5, 9 and 5 territories are
    // listed as 2, 1, 3.
    std::stable_sort(players.begin(), players.end(), [&](int a, int b) {
        return g.playerRecords[a].ownedTerritories > g.playerRecords[b].ownedTerritories;
    });
    ui_->standings->setRowCount(static_cast<int>(players.size()));
    for (int row = 0; row < static_cast<int>(players.size()); ++row) {
        const Player& p = g.playerRecords[players[static_cast<size_t>(row)]];
        const QStringList cells{
            nameOf(g, players[static_cast<size_t>(row)]), QString::number(p.ownedTerritories),
            QString::number(p.ownedArmies),
            p.status == StatusDead ? QStringLiteral("Eliminated") : QStringLiteral("In the game")};
        for (int column = 0; column < cells.size(); ++column)
            ui_->standings->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    ui_->standings->verticalHeader()->hide();
    ui_->standings->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every player in sight without scrolling.
    ui_->standings->resizeRowsToContents();
    // Needs the final row heights, hence after resizeRowsToContents(). A header of 25, a frame of
    // 1 and four rows of 30 give 25 + 2 + 120 = 147.
    int rowsHeight =
        ui_->standings->horizontalHeader()->sizeHint().height() + 2 * ui_->standings->frameWidth();
    for (int row = 0; row < ui_->standings->rowCount(); ++row) rowsHeight += ui_->standings->rowHeight(row);
    ui_->standings->setMinimumHeight(rowsHeight);
    ui_->standings->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ui_->statisticsButton, &QPushButton::clicked, this, &GameSummaryDialog::statisticsRequested);
    connect(ui_->graphsButton, &QPushButton::clicked, this, &GameSummaryDialog::graphsRequested);
    connect(ui_->saveReplayButton, &QPushButton::clicked, this, &GameSummaryDialog::saveReplayRequested);
    // The signal may follow close() even with WA_DeleteOnClose, because Qt then deletes the dialog
    // later, from the event loop.
    connect(ui_->newGameButton, &QPushButton::clicked, this, [this] {
        close();
        emit newGameRequested();
    });
    connect(ui_->closeButton, &QPushButton::clicked, this, &QDialog::close);
    adjustSize();
    resize(std::max(width(), 460), height());
}

// Defined here, where the Ui class is complete, as unique_ptr needs that to delete it.
GameSummaryDialog::~GameSummaryDialog() = default;

QString GameSummaryDialog::winnerText() const
{
    return ui_->winner->text();
}

int GameSummaryDialog::standingsRows() const
{
    return ui_->standings->rowCount();
}

}  // namespace orv
