/*
 * Answers the game's requests for messages, file names and campaign texts with modal Qt dialogs,
 * and turns the results back into the game's own types. Both file choosers set the accept mode,
 * let configureFileDialog() apply the request and then pass through choose(), which runs the
 * dialog, remembers the folder and checks the path's length. The remembered folders are the state
 * kept between dialogs, and they are found by window title.
 */
#include "shell/qt_file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "model/limits.h"
#include "settings/campaign_information_dialog.h"
#include "settings/campaign_text_dialog.h"
#include "settings/game_text.h"
#include "shell/dialog_placement.h"
#include "shell/file_folders.h"

namespace orv {

namespace {

QString toQt(std::string_view text)
{
    return fromGameText(text);
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
        case MessageIcon::Stop:
            return QMessageBox::Critical;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Returns the button that closed the box. The escape button is what Esc and the close box answer,
// so callers pass the harmless choice there.
int runBox(QWidget* owner, std::string_view text, std::string_view caption, QMessageBox::Icon icon,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape)
{
    QMessageBox box(icon, toQt(caption), toQt(text), buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(escape);
    // Wide enough for its caption: the program's title fitting sees to that
    // for every box as it is shown (fitEveryDialogToItsTitle).
    keepPlaced(&box, owner);
    return box.exec();
}

}  // namespace

void QtMessages::showMessage(std::string_view text, std::string_view caption, MessageIcon icon)
{
    runBox(owner_, text, caption, qtIcon(icon), QMessageBox::Ok, QMessageBox::Ok);
}

// Leaving the box without a decision counts as No, so false does not prove that No was pressed.
bool QtMessages::askYesNo(std::string_view text, std::string_view caption)
{
    return runBox(owner_, text, caption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No) == QMessageBox::Yes;
}

QtMessages::Answer QtMessages::askYesNoCancel(std::string_view text, std::string_view caption)
{
    switch (runBox(owner_, text, caption, QMessageBox::Question,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

QStringList qtNameFilters(const std::vector<FileDialogFilter>& filters)
{
    // Qt reads the patterns from the last parenthesised group and, with
    // HideNameFilterDetails, shows what comes before it: so the label is
    // shown as given and the group after it holds the pattern in use.
    QStringList out;
    for (const FileDialogFilter& f : filters) {
        // In Qt the pattern "*.*" requires a dot in the name, which would hide files without an
        // extension.
        const QString pattern = f.pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(f.pattern);
        // A label "All Files (*.*)" with the pattern "*.*" becomes "All Files (*.*) (*)". Both
        // values go in with one arg() call, so a percent sign in the label is not taken for a
        // marker.
        out << QStringLiteral("%1 (%2)").arg(QString::fromStdString(f.label), pattern);
    }
    return out;
}

void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!request.title.empty()) dialog.setWindowTitle(QString::fromStdString(request.title));
    if (!request.filters.empty()) dialog.setNameFilters(qtNameFilters(request.filters));
    // This is only the first suggestion: choose() replaces it when a folder is registered for the
    // dialog's title.
    if (const QString folder = startFolderFor(request); !folder.isEmpty()) dialog.setDirectory(folder);
    // Only a new name gets the default extension: Qt would append it to an
    // existing file's name too, and a file without one could not be opened.
    if (dialog.acceptMode() == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
}

// The title must equal the dialog's window title exactly, or choose() will not find the folder.
// Calling this again for a title overwrites the folder remembered since.
void QtFileDialogs::startIn(const std::string& title, const QString& folder)
{
    folders_.insert(QString::fromStdString(title), folder);
}

FileChoice QtFileDialogs::choose(QFileDialog& dialog)
{
    keepPlaced(&dialog, owner_);
    // Only titles registered through startIn() have their folder remembered. The iterator is used
    // again after exec(), so nothing may be inserted into folders_ while the dialog is open.
    const auto folder = folders_.find(dialog.windowTitle());
    if (folder != folders_.end() && !folder->isEmpty()) dialog.setDirectory(*folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // Done before the length check, so a choice that fails for its length still moves the
    // remembered folder.
    if (folder != folders_.end()) *folder = QFileInfo(dialog.selectedFiles().constFirst()).absolutePath();
    std::string path = toPathBytes(dialog.selectedFiles().constFirst());
    // The length is counted in bytes, not characters, and one byte is left for the terminating
    // zero: with 256-byte fields a path of 255 bytes passes and one of 256 fails.
    if (path.size() >= static_cast<size_t>(kPathSize)) return {FileDialogOutcome::Failed, path};
    return {FileDialogOutcome::Chosen, path};
}

FileChoice QtFileDialogs::chooseSaveFile(const FileDialogRequest& request)
{
    QFileDialog dialog(owner_);
    // Has to precede configureFileDialog(), which sets the default extension only in save mode.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    configureFileDialog(dialog, request);
    return choose(dialog);
}

FileChoice QtFileDialogs::chooseOpenFile(const FileDialogRequest& request)
{
    QFileDialog dialog(owner_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    configureFileDialog(dialog, request);
    return choose(dialog);
}

bool QtFileDialogs::askYesNo(std::string_view text, std::string_view caption)
{
    return messages_.askYesNo(text, caption);
}

bool QtFileDialogs::enterTitleAndDescription(TitleBoxMode mode, std::string& title, std::string& description)
{
    CampaignTextDialog dialog(mode, title, description, owner_);
    // On Cancel the caller's two strings stay untouched, since they are written only after
    // acceptance.
    if (dialog.exec() != QDialog::Accepted) return false;
    title = dialog.title();
    description = dialog.description();
    return true;
}

void QtFileDialogs::showCampaignInformation(const CampaignInformation& info)
{
    CampaignInformationDialog dialog(info, owner_);
    dialog.exec();
}

}  // namespace orv
