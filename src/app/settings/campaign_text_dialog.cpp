/*
 * Edits a title and a description while holding both to the byte limits of their stored form. Each
 * change of text runs limitTitle or limitDescription, which measures the text as toGameText would
 * store it and either remembers it as accepted or puts the last accepted one back. title() and
 * description() convert with the same limits and line-break setting, so what the limiters let
 * through is what the caller gets.
 */
#include "settings/campaign_text_dialog.h"

#include <QSignalBlocker>
#include <QTextCursor>

#include "settings/game_text.h"
#include "shell/dialog_placement.h"
#include "ui_campaign_text_dialog.h"

namespace orv {

namespace {

struct Captions {
    const char* title;
    const char* description;
};

// Winner leaves the switch and shares the final return, which also gives a value outside the
// enumeration some captions.
Captions captionsFor(TitleBoxMode mode)
{
    switch (mode) {
        case TitleBoxMode::Campaign:
            return {"Enter Campaign Title:", "Enter Campaign Description:"};
        case TitleBoxMode::Scenario:
            return {"Enter Scenario Title:", "Enter Scenario Description:"};
        case TitleBoxMode::Winner:
            break;
    }
    return {"Enter your name:", "Enter Message for the Winner:"};
}

// SIZE_MAX lifts the limit, so the result is the size of the whole text and can be compared with
// the field's.
size_t storedSize(const QString& text, bool crlf)
{
    return toGameText(text, SIZE_MAX, crlf).size();
}

}  // namespace

CampaignTextDialog::CampaignTextDialog(TitleBoxMode mode, const std::string& title,
                                       const std::string& description, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::CampaignTextDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const Captions captions = captionsFor(mode);
    ui_->titleCaption->setText(QString::fromLatin1(captions.title));
    ui_->descriptionCaption->setText(QString::fromLatin1(captions.description));

    ui_->titleEdit->setText(fromGameText(title));
    ui_->descriptionEdit->setPlainText(fromGameText(description));
    // The limiters run by hand before their signals are connected: this cuts a text that arrived
    // too long and records the first accepted one, which later edits fall back to.
    limitTitle();
    limitDescription();
    connect(ui_->titleEdit, &QLineEdit::textChanged, this, &CampaignTextDialog::limitTitle);
    connect(ui_->descriptionEdit, &QPlainTextEdit::textChanged, this, &CampaignTextDialog::limitDescription);
    ui_->titleEdit->setFocus();
    keepPlaced(this, parent);
}

CampaignTextDialog::~CampaignTextDialog() = default;

std::string CampaignTextDialog::title() const
{
    return toGameText(ui_->titleEdit->text(), kCampaignTitleBytes);
}

std::string CampaignTextDialog::description() const
{
    return toGameText(ui_->descriptionEdit->toPlainText(), kCampaignDescriptionBytes, true);
}

// Letters outside ASCII take more than one byte, so the character limit of
// the line edit alone does not keep the title within the field. An edit
// that would overflow is undone; a text that arrived too long is cut.
void CampaignTextDialog::limitTitle()
{
    QLineEdit* edit = ui_->titleEdit;
    if (storedSize(edit->text(), false) <= kCampaignTitleBytes) {
        acceptedTitle_ = edit->text();
        return;
    }
    // Without the blocker, setText would emit textChanged and enter this method again.
    const QSignalBlocker block(edit);
    // Read before setText, which moves the cursor to the end. The restored text may be shorter, so
    // the position is capped below.
    const int cursor = edit->cursorPosition();
    edit->setText(acceptedTitle_.isNull() ? fromGameText(title()) : acceptedTitle_);
    acceptedTitle_ = edit->text();
    edit->setCursorPosition(std::min(cursor, static_cast<int>(edit->text().size())));
}

// Works as limitTitle does, but a line break counts as two bytes: "ab", a break and "cd" take six.
// Putting a text back with setPlainText also clears the editor's undo history.
void CampaignTextDialog::limitDescription()
{
    QPlainTextEdit* edit = ui_->descriptionEdit;
    if (storedSize(edit->toPlainText(), true) <= kCampaignDescriptionBytes) {
        acceptedDescription_ = edit->toPlainText();
        return;
    }
    const QSignalBlocker block(edit);
    const int cursor = edit->textCursor().position();
    edit->setPlainText(acceptedDescription_.isNull() ? fromGameText(description()) : acceptedDescription_);
    acceptedDescription_ = edit->toPlainText();
    // textCursor() returns a copy, so the moved cursor takes effect only once it is handed back.
    QTextCursor at = edit->textCursor();
    at.setPosition(std::min(cursor, static_cast<int>(acceptedDescription_.size())));
    edit->setTextCursor(at);
}

}  // namespace orv
