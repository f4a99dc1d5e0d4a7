/*
 * Turns log entries into lines of text as they arrive, with the text widget as their only store.
 * Copying reads the widget back through text(); saving is passed on as a signal for the owner to
 * handle. The game is held by reference and must outlive the panel.
 */
#include "shell/battle_log_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include "settings/dialog_fields.h"
#include "shell/battle_log_text.h"
#include "ui_battle_log_panel.h"

namespace orv {

BattleLogPanel::BattleLogPanel(const Game& game, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::BattleLogPanel>()), game_(game)
{
    ui_->setupUi(this);
    nameControlsByCaption(this);
    connect(ui_->copyButton, &QPushButton::clicked, this, &BattleLogPanel::copyToClipboard);
    connect(ui_->saveButton, &QPushButton::clicked, this, &BattleLogPanel::saveRequested);
}

BattleLogPanel::~BattleLogPanel() = default;

// The line is worded now, from the game as it stands; later changes to the game do not alter it.
void BattleLogPanel::add(const GameLogEntry& entry)
{
    ui_->logText->appendPlainText(battleLogLine(game_, entry));
}

void BattleLogPanel::clear()
{
    ui_->logText->clear();
}

QString BattleLogPanel::text() const
{
    return ui_->logText->toPlainText();
}

void BattleLogPanel::copyToClipboard() const
{
    QApplication::clipboard()->setText(text());
}

}  // namespace orv
