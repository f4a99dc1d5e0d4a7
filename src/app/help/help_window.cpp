/*
 * Shows the manual's pages in a text browser, with a contents list and a search beside it. The
 * list, the search results, the history buttons and links in a page all end in a new source for
 * the page view, whose sourceChanged signal lets pageChanged bring the list and the window title
 * in step. A search keeps its hits as pointers into the window's own library, and row n of the
 * results list stands for entry n of those hits, so the two must be filled together.
 */
#include "help/help_window.h"

#include <QScreen>
#include <QTextDocument>

#include "ui_help_window.h"

namespace orv {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::HelpWindow>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("helpWindow"));
    ui_->splitter->setStretchFactor(1, 3);
    ui_->splitter->setSizes({240, 660});
    // The row shows the title, but the file name stored with it is what opens the page and what
    // pageChanged looks for.
    for (const HelpPage& page : library_.pages()) {
        auto* item = new QListWidgetItem(page.title, ui_->contentsList);
        item->setData(Qt::UserRole, page.file);
    }
    connect(ui_->backButton, &QToolButton::clicked, ui_->pageView, &QTextBrowser::backward);
    connect(ui_->forwardButton, &QToolButton::clicked, ui_->pageView, &QTextBrowser::forward);
    connect(ui_->contentsButton, &QToolButton::clicked, this, &HelpWindow::showContents);
    connect(ui_->pageView, &QTextBrowser::backwardAvailable, ui_->backButton, &QToolButton::setEnabled);
    connect(ui_->pageView, &QTextBrowser::forwardAvailable, ui_->forwardButton, &QToolButton::setEnabled);
    connect(ui_->pageView, &QTextBrowser::sourceChanged, this, &HelpWindow::pageChanged);
    // Activation covers the keyboard, and the click signal opens a page on a single click where
    // the desktop style activates on a double one. When both fire, the same page is just asked for
    // twice.
    connect(ui_->contentsList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString()); });
    connect(ui_->contentsList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString()); });
    connect(ui_->resultsList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openResult(ui_->resultsList->row(item)); });
    connect(ui_->resultsList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openResult(ui_->resultsList->row(item)); });
    connect(ui_->findButton, &QPushButton::clicked, this, [this] { search(ui_->searchEdit->text()); });
    connect(ui_->searchEdit, &QLineEdit::returnPressed, this, [this] { search(ui_->searchEdit->text()); });
    // No history yet; from here on the view's own signals switch these buttons.
    ui_->backButton->setEnabled(false);
    ui_->forwardButton->setEnabled(false);
    // Comes after the connections, so that pageChanged also runs for the first page and sets its
    // row and title.
    showContents();
}

// Defined here, where Ui::HelpWindow is a complete type, as unique_ptr needs to delete it.
HelpWindow::~HelpWindow() = default;

void HelpWindow::showContents()
{
    ui_->pageView->setSource(library_.contentsUrl());
}

void HelpWindow::showPage(const QString& file)
{
    // Resolved against the contents page, so "first-game.html" becomes its sibling in the same
    // folder.
    ui_->pageView->setSource(QUrl(library_.contentsUrl()).resolved(QUrl(file)));
}

QUrl HelpWindow::currentPage() const
{
    return ui_->pageView->source();
}

bool HelpWindow::search(const QString& query)
{
    // Single spaces and none at the ends: openResult relies on this to cut out the first word.
    query_ = query.simplified();
    ui_->searchEdit->setText(query_);
    results_ = library_.search(query_);
    ui_->resultsList->clear();
    for (const HelpPage* page : results_) ui_->resultsList->addItem(page->title);
    ui_->sideTabs->setCurrentWidget(ui_->resultsTab);
    if (query_.isEmpty())
        ui_->resultsSummary->setText(tr("Type a word and press Find."));
    else if (results_.empty())
        ui_->resultsSummary->setText(tr("No page mentions \"%1\".").arg(query_));
    else
        ui_->resultsSummary->setText(results_.size() == 1
                                         ? tr("1 page mentions \"%1\":").arg(query_)
                                         : tr("%1 pages mention \"%2\":").arg(results_.size()).arg(query_));
    if (results_.empty()) return false;
    // Selecting a row from code fires neither the clicked nor the activated signal, so the page is
    // opened by the call below.
    ui_->resultsList->setCurrentRow(0);
    openResult(0);
    return true;
}

void HelpWindow::openResult(int row)
{
    if (row < 0 || row >= int(results_.size())) return;
    ui_->pageView->setSource(library_.urlOf(*results_[size_t(row)]));
    // Mark the first hit of the first word.
    const QString first = query_.section(QLatin1Char(' '), 0, 0);
    // find() searches onward from the cursor, which may still stand at an earlier hit when the
    // page was already open.
    ui_->pageView->moveCursor(QTextCursor::Start);
    if (!first.isEmpty()) ui_->pageView->find(first);
}

void HelpWindow::pageChanged(const QUrl& url)
{
    // fileName() drops the folder and the fragment, so a link to a section still selects its
    // page's row. A page not in the list leaves the selection as it was.
    const QString file = url.fileName();
    for (int row = 0; row < ui_->contentsList->count(); ++row)
        if (ui_->contentsList->item(row)->data(Qt::UserRole).toString() == file) {
            ui_->contentsList->setCurrentRow(row);
            break;
        }
    const QString title = ui_->pageView->documentTitle();
    const QString plain = tr("Orvantis Help");
    // A page titled like the window itself doesn't get the name twice.
    setWindowTitle(title.isEmpty() || title == plain ? plain : tr("%1 — Orvantis Help").arg(title));
}

HelpWindow* showHelpContents(QWidget* owner)
{
    // The owner's child list is the only record of an open window. Size is set just on creation,
    // so a later call keeps what the user chose.
    auto* window = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new HelpWindow(owner);
        if (const QScreen* screen = owner->screen()) {
            const QRect free = screen->availableGeometry();
            // At most nine tenths of the free screen: 1366 x 768 gives 960 x 691.
            window->resize(std::min(960, free.width() * 9 / 10), std::min(720, free.height() * 9 / 10));
        }
    }
    window->showContents();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace orv
