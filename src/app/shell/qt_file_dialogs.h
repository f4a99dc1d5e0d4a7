#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "port/file_dialog_port.h"
#include "port/message_port.h"

class QFileDialog;

namespace orv {

// Message boxes owned by one window: the texts and captions exactly as the
// game passes them, shown as plain text (a file name never turns into
// markup), centred over the owner's client area.
class QtMessages : public MessagePort {
public:
    enum class Answer { Yes, No, Cancel };

    explicit QtMessages(QWidget* owner) : owner_(owner) {}

    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
    // Question icon. True for Yes.
    bool askYesNo(std::string_view text, std::string_view caption);
    // Question icon; Esc and the close box answer Cancel.
    Answer askYesNoCancel(std::string_view text, std::string_view caption);

private:
    QPointer<QWidget> owner_;
};

// The file dialogs, questions and campaign boxes that saving, loading and
// campaigns ask for, on Qt's own dialogs, owned by one window.
//
// A chosen path that the game's 256-byte path fields cannot hold whole is
// reported as Failed (with the path), never cut short: a cut path would
// name another file.
class QtFileDialogs : public FileDialogPort {
public:
    explicit QtFileDialogs(QWidget* owner) : owner_(owner), messages_(owner) {}

    FileChoice chooseSaveFile(const FileDialogRequest& request) override;
    FileChoice chooseOpenFile(const FileDialogRequest& request) override;
    bool askYesNo(std::string_view text, std::string_view caption) override;
    bool enterTitleAndDescription(TitleBoxMode mode, std::string& title, std::string& description) override;
    void showCampaignInformation(const CampaignInformation& info) override;

    // The dialog titled `title` opens in folder the first time, and later
    // where its last file was chosen.
    void startIn(const std::string& title, const QString& folder);

private:
    FileChoice choose(QFileDialog& dialog);

    QPointer<QWidget> owner_;
    QHash<QString, QString> folders_;  // by dialog title
    QtMessages messages_;
};

// Qt name filters for a request's filters. Each keeps its label as shown,
// while "*.*" matches every file, also those without an extension.
QStringList qtNameFilters(const std::vector<FileDialogFilter>& filters);

// A file dialog as the game asks for it: Qt's own dialog (the same on every
// desktop), the request's title or the default one when empty, its filters
// and, for saving, its default extension. Set the accept mode first. Not yet
// shown.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

}  // namespace orv
