// Every dialog and message box of the program is wide enough for a window
// manager's title bar to show its whole title.
#include <QMainWindow>
#include <QMessageBox>
#include <QtTest>

#include <functional>
#include <memory>

#include "model/game.h"
#include "model/text_field.h"
#include "persistence/defaults.h"
#include "settings/about_dialog.h"
#include "settings/campaign_information_dialog.h"
#include "settings/campaign_text_dialog.h"
#include "settings/map_selection_dialog.h"
#include "settings/placement_box_type_dialog.h"
#include "settings/starting_player_dialog.h"
#include "settings/use_this_map_dialog.h"
#include "shell/qt_file_dialogs.h"
#include "shell/title_fitting.h"
#include "support/modal_answer.h"

using namespace orv;

class TitleFittingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyDialogShowsItsWholeTitle();
    void messageBoxesAreWidenedForLongCaptions();
    void wideAndUntitledWindowsAreLeftAlone();

private:
    Game game_;
    std::unique_ptr<QMainWindow> window_;
};

// Qt Test runs this before each test function, so every test starts with default settings and a
// fresh owner window, while the title fitting stays installed in the application from the first
// call on.
void TitleFittingTest::init()
{
    applyDefaults(game_);
    applyDefaultPalette(game_);
    // Set before a dialog is built, so that one which takes its title from the map has a long
    // title to fit.
    setText(game_.map.mapTitle, "A map with a rather long name for its title bar.MAP");
    fitEveryDialogToItsTitle();
    fitEveryDialogToItsTitle();  // a second call adds no second filter
    window_ = std::make_unique<QMainWindow>();
    window_->resize(1200, 900);
    window_->show();
}

// Runs after the test function's local dialogs are gone; those had this window as parent and had
// to be destroyed first, or the window would delete them itself.
void TitleFittingTest::cleanup()
{
    window_.reset();
}

void TitleFittingTest::everyDialogShowsItsWholeTitle()
{
    QWidget* owner = window_.get();
    const CampaignInformation info{2, 5, "Someone", "A campaign", "Across the sea", "The second", "Hold on"};
    // Factories instead of finished dialogs: each dialog is built, shown, measured and destroyed
    // before the next one exists. The captures by reference hold because the list is used up
    // within this function.
    const std::vector<std::function<std::unique_ptr<QDialog>()>> dialogs = {
        [&] { return std::make_unique<AboutDialog>(owner); },
        [&] { return std::make_unique<MapSelectionDialog>(game_, owner); },
        [&] { return std::make_unique<UseThisMapDialog>(game_, 640, 480, owner); },
        [&] { return std::make_unique<StartingPlayerDialog>(game_, owner); },
        [&] {
            return std::make_unique<PlacementBoxTypeDialog>(
                game_, [](int) {}, owner);
        },
        [&] { return std::make_unique<CampaignInformationDialog>(info, owner); },
        [&] { return std::make_unique<CampaignTextDialog>(TitleBoxMode::Campaign, "", "", owner); },
        [&] { return std::make_unique<CampaignTextDialog>(TitleBoxMode::Scenario, "", "", owner); },
        [&] { return std::make_unique<CampaignTextDialog>(TitleBoxMode::Winner, "", "", owner); },
    };
    for (const auto& make : dialogs) {
        const auto dialog = make();
        QVERIFY(!dialog->windowTitle().isEmpty());
        // The width counts only from here on: fitting happens when a window is shown, not when it
        // is built.
        dialog->show();
        // At least, not exactly: a dialog whose contents are wider than its title keeps the larger
        // width.
        QVERIFY2(dialog->width() >= widthForTitle(*dialog), qPrintable(QStringLiteral("%1: %2 < %3")
                                                                           .arg(dialog->windowTitle())
                                                                           .arg(dialog->width())
                                                                           .arg(widthForTitle(*dialog))));
    }
}

void TitleFittingTest::messageBoxesAreWidenedForLongCaptions()
{
    // A saved game's path is the caption of "Game has been saved".
    const std::string captions[] = {"Game in progress",
                                    "/home/someone/Games/Orvantis/a long folder/round 7.sav"};
    for (const std::string& caption : captions) {
        int width = 0, needed = 0;
        // Must be set up before showMessage, which does not return until the box is closed. The
        // act measures the box while it is on screen and then accepts it, which lets the call
        // below return.
        testing::answerNextModal([&](QWidget* box) {
            width = box->width();
            needed = widthForTitle(*box);
            qobject_cast<QMessageBox*>(box)->accept();
        });
        QtMessages(window_.get()).showMessage("Game has been saved", caption, MessageIcon::None);
        // Both numbers stay 0 if no box was answered, and 0 >= 0 would pass; needed > 0 rules that
        // out.
        QVERIFY2(needed > 0 && width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }
}

// The first three windows must keep the size they were given. They would also do so with no
// fitting installed, so the fourth, which must grow, shows that the fitting is at work here.
void TitleFittingTest::wideAndUntitledWindowsAreLeftAlone()
{
    QDialog wide(window_.get());
    wide.setWindowTitle(QStringLiteral("Short"));
    wide.resize(700, 200);
    wide.show();
    QCOMPARE(wide.width(), 700);

    QDialog untitled(window_.get());
    untitled.resize(40, 40);
    untitled.show();
    QCOMPARE(untitled.width(), 40);

    // It has a title but no title bar to show it in, so the title must not count.
    QDialog frameless(window_.get(), Qt::Dialog | Qt::FramelessWindowHint);
    frameless.setWindowTitle(QStringLiteral("A title nobody sees on a frameless box"));
    frameless.resize(40, 40);
    frameless.show();
    QCOMPARE(frameless.width(), 40);

    QDialog narrow(window_.get());
    narrow.setWindowTitle(QStringLiteral("A title nobody could read in forty pixels"));
    narrow.resize(40, 40);
    narrow.show();
    // Exact here, unlike in the dialog test: this dialog is empty, so its title alone decides how
    // far it grows from 40.
    QCOMPARE(narrow.width(), widthForTitle(narrow));
}

QTEST_MAIN(TitleFittingTest)
#include "title_fitting_test.moc"
