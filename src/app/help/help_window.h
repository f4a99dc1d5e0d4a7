#pragma once

#include <QUrl>
#include <QWidget>
#include <memory>

#include "help/help_library.h"

namespace Ui {
class HelpWindow;
}

namespace orv {

// The manual's own window: the contents beside the page, back and forward,
// and a search over every page. Not modal: the game goes on while it is
// open.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    void showContents();
    void showPage(const QString& file);
    // Lists the pages that hold the words and opens the first of them with
    // the first hit marked. False when no page holds them.
    bool search(const QString& query);
    QUrl currentPage() const;
    const HelpLibrary& library() const { return library_; }

private:
    void pageChanged(const QUrl& url);
    void openResult(int row);

    std::unique_ptr<Ui::HelpWindow> ui_;
    HelpLibrary library_;
    std::vector<const HelpPage*> results_;
    QString query_;
};

// Opens the help window of owner on its contents page (one window per
// owner, raised when it is already open).
HelpWindow* showHelpContents(QWidget* owner);

}  // namespace orv
