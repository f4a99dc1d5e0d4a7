// The manual's window: opened from the menu and by F1, links, back and
// forward, the search, and pages whose links all lead somewhere.
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include "help/help_window.h"
#include "shell/main_window.h"

using namespace orv;

namespace {

// Only direct children are searched, and an empty name matches any HelpWindow among them. The
// result is null as long as the main window has made none, which the F1 test uses to show that the
// key press created it.
HelpWindow* helpOf(QWidget& window)
{
    return window.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

// Where in the browser's viewport the link to href is drawn.
QPoint linkPoint(QTextBrowser* browser, const QString& href)
{
    // The href has to match exactly, so a link to "rules.html#top" would not answer for
    // "rules.html". When nothing matches, a null point comes back and the caller checks it with
    // isNull().
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href) continue;
            QTextCursor cursor(browser->document());
            // One past the fragment's start puts the cursor between its first and second
            // characters. The centre of the cursor's rectangle then falls within the link's text
            // and not on its left edge, where a click could miss.
            cursor.setPosition(fragment.position() + 1);
            browser->setTextCursor(cursor);
            // Scrolling has to come before cursorRect(), whose answer is in viewport coordinates
            // and depends on the scroll position. A link below the visible part would otherwise
            // give a point outside the viewport.
            browser->ensureCursorVisible();
            return browser->cursorRect(cursor).center();
        }
    return {};
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void theHelpMenuOpensTheContents();
    void f1OpensTheContents();
    void aLinkLeadsToItsPageAndBackAndForwardReturn();
    void theSearchFindsThePageOfAWord();
    void everyPageIsListedAndEveryLinkAndPictureIsThere();

private:
    std::unique_ptr<QTemporaryDir> home_;
};

void HelpWindowTest::init()
{
    // Every test gets its own empty folder. The variable is set before a test builds a window, so
    // configuration looked up through it is not the user's own, and nothing carries over from the
    // previous test.
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", home_->path().toLocal8Bit());
}

void HelpWindowTest::theHelpMenuOpensTheContents()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu* help = nullptr;
    // The menu's text is compared with its mnemonic ampersand included, so a changed mnemonic
    // fails here as well as a changed word.
    for (QAction* a : window.menuBar()->actions())
        if (a->text() == QStringLiteral("&Help")) help = a->menu();
    QVERIFY(help);
    const QList<QAction*> entries = help->actions();
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Show Help Contents"));
    QVERIFY(entries.at(1)->isSeparator());
    QCOMPARE(entries.at(2)->text(), QStringLiteral("Refresh Display"));
    QCOMPARE(entries.at(0)->shortcut(), QKeySequence(Qt::Key_F1));

    entries.at(0)->trigger();
    HelpWindow* shown = helpOf(window);
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->currentPage().fileName(), QStringLiteral("index.html"));
    QCOMPARE(shown->windowTitle(), QStringLiteral("Orvantis Help"));
    // Asked again, the same window comes back on its contents.
    shown->showPage(QStringLiteral("rules.html"));
    entries.at(0)->trigger();
    QCOMPARE(helpOf(window), shown);
    // findChildren() searches at every depth, so a second help window parented further down would
    // also be counted, which helpOf() would not notice.
    QCOMPARE(window.findChildren<HelpWindow*>().size(), 1);
    QCOMPARE(shown->currentPage().fileName(), QStringLiteral("index.html"));
}

void HelpWindowTest::f1OpensTheContents()
{
    MainWindow window;
    window.show();
    // Waits for activation and not just exposure, because a shortcut such as F1 fires only in the
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.finishStartUp();
    QVERIFY(!helpOf(window));
    QTest::keyClick(&window, Qt::Key_F1);
    QVERIFY(helpOf(window) && helpOf(window)->isVisible());
    QCOMPARE(helpOf(window)->currentPage().fileName(), QStringLiteral("index.html"));
}

void HelpWindowTest::aLinkLeadsToItsPageAndBackAndForwardReturn()
{
    HelpWindow help;
    help.resize(900, 640);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    auto* page = help.findChild<QTextBrowser*>(QStringLiteral("pageView"));
    auto* back = help.findChild<QToolButton*>(QStringLiteral("backButton"));
    auto* forward = help.findChild<QToolButton*>(QStringLiteral("forwardButton"));
    // A new window has shown a single page, so there is nothing to go back or forward to yet.
    QVERIFY(!back->isEnabled() && !forward->isEnabled());

    const QPoint link = linkPoint(page, QStringLiteral("rules.html"));
    QVERIFY(!link.isNull());
    // The click goes to the viewport because a scroll area receives its mouse events there, and
    // linkPoint() answers in the same coordinates.
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, link);
    QCOMPARE(help.currentPage().fileName(), QStringLiteral("rules.html"));
    QCOMPARE(help.windowTitle(), QStringLiteral("Rule settings — Orvantis Help"));
    QVERIFY(page->toPlainText().contains(QStringLiteral("Attack Scoring")));
    auto* contents = help.findChild<QListWidget*>(QStringLiteral("contentsList"));
    // Following a link in the text must also move the selection in the contents list, so that the
    // two agree on the current page.
    QCOMPARE(contents->currentItem()->text(), QStringLiteral("Rule settings"));

    QVERIFY(back->isEnabled());
    back->click();
    QCOMPARE(help.currentPage().fileName(), QStringLiteral("index.html"));
    QVERIFY(forward->isEnabled());
    forward->click();
    QCOMPARE(help.currentPage().fileName(), QStringLiteral("rules.html"));

    // A page of the contents list opens on a click.
    QListWidgetItem* files =
        contents->findItems(QStringLiteral("Saved games and where files live"), Qt::MatchExactly).value(0);
    // value(0) gives null when no entry has exactly this title, so a renamed page stops here
    // before its rectangle is asked for.
    QVERIFY(files);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(files).center());
    QCOMPARE(help.currentPage().fileName(), QStringLiteral("files.html"));
}

void HelpWindowTest::theSearchFindsThePageOfAWord()
{
    HelpWindow help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    auto* edit = help.findChild<QLineEdit*>(QStringLiteral("searchEdit"));
    auto* results = help.findChild<QListWidget*>(QStringLiteral("resultsList"));
    auto* page = help.findChild<QTextBrowser*>(QStringLiteral("pageView"));
    QCOMPARE(edit->accessibleName(), QStringLiteral("Search:"));

    QTest::keyClicks(edit, QStringLiteral("Blockade"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(help.currentPage().fileName(), QStringLiteral("rules.html"));
    QCOMPARE(results->count(), 1);
    QCOMPARE(results->item(0)->text(), QStringLiteral("Rule settings"));
    // The search leaves the found word selected in the page. Lower case on both sides lets the
    // page spell it differently from the typed "Blockade".
    QCOMPARE(page->textCursor().selectedText().toLower(), QStringLiteral("blockade"));

    // Every word must be on the page: two words that only meet on one page.
    QVERIFY(help.search(QStringLiteral("mapmaker preview")));
    QCOMPARE(help.currentPage().fileName(), QStringLiteral("map-maker.html"));
    QVERIFY(!help.search(QStringLiteral("xylophone")));
    QCOMPARE(results->count(), 0);
    // A query of blanks holds no word at all. It must count as not found, although "every word is
    // on the page" would hold trivially for it.
    QVERIFY(!help.search(QStringLiteral("   ")));
}

void HelpWindowTest::everyPageIsListedAndEveryLinkAndPictureIsThere()
{
    const HelpLibrary library;
    QVERIFY(library.pages().size() >= 9);
    // The capture stops at a quote, a hash or a colon. "rules.html#scoring" gives "rules.html",
    // while "#top" and any address with a scheme do not match and are left unchecked.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"#:]+)(?:#[^\"]*)?\""));
    for (const HelpPage& page : library.pages()) {
        QVERIFY2(!page.title.isEmpty() && !page.text.isEmpty(), qPrintable(page.file));
        QFile file(QStringLiteral(":/manual/") + page.file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // Each reference is looked up among the compiled-in resources of the manual. The first
        // missing one ends the test, and its message names both the page and the target.
        for (auto it = reference.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            QVERIFY2(QFile::exists(QStringLiteral(":/manual/") + target),
                     qPrintable(page.file + QStringLiteral(" refers to a missing ") + target));
        }
    }
}

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
