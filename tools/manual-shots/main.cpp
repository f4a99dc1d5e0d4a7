// orvantis-screenshots OUTDIR SAVED-GAME: plays the opening of a first game in
// the real main window, from the title screen to the first placement of
// armies, opens the help window, then loads SAVED-GAME and opens every
// statistics view on it, and writes a PNG of each step into OUTDIR.
//
// What it shows depends only on what it is given: the built-in settings (run
// it with an empty XDG_CONFIG_HOME), the built-in Orvantis map, the generator
// seeded with 1, a 1024 x 720 window at the screen's top left corner, and the
// screen's fonts. scripts/make-screenshots runs it under Xvfb.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "help/help_window.h"
#include "model/game.h"
#include "shell/main_window.h"

namespace {

QString outDir;
int failures = 0;

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        settle(20);
    }
    return true;
}

// The screen's pixels under widget and the dialog open over it, so that
// the dialog shows whole where it stands.
void shoot(const QWidget* widget, const QString& name, const QWidget* dialog = nullptr)
{
    QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    if (dialog) area = area.united(QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size()));
    const QPixmap picture = widget->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString path = QDir(outDir).filePath(name);
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "orvantis-screenshots: cannot write %s\n", qPrintable(path));
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

bool clickButton(QWidget* root, const QString& text)
{
    for (auto* button : root->findChildren<QAbstractButton*>())
        if (button->text() == text && button->isVisible()) {
            button->click();
            return true;
        }
    return false;
}

// Answers each modal dialog by its title; a dialog it has no answer for is
// rejected so that nothing hangs.
void answerDialogs(const std::function<bool(QDialog*)>& answer)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        settle(300);  // let it paint
        if (!answer(dialog)) {
            std::fprintf(stderr, "orvantis-screenshots: unexpected dialog \"%s\"\n",
                         qPrintable(dialog->windowTitle()));
            ++failures;
            dialog->reject();
        }
    });
    timer->start(50);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvantis"));
    // A blinking text cursor would make two runs differ.
    QApplication::setCursorFlashTime(0);
    if (argc != 3) {
        std::fprintf(stderr, "Usage: orvantis-screenshots OUTDIR SAVED-GAME.SAV\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    const std::string midGame = argv[2];
    QDir().mkpath(outDir);

    orv::MainWindow window;
    window.setGeometry(0, 0, 1024, 720);
    window.show();
    window.game().rng.seed(1);
    window.finishStartUp();
    settle(500);
    shoot(&window, QStringLiteral("title.png"));

    // What the dialog that opens next gets; false rejects it.
    std::function<bool(QDialog*)> answer;
    answerDialogs([&](QDialog* dialog) { return answer && answer(dialog); });
    answer = [&](QDialog* dialog) {
        const QString title = dialog->windowTitle();
        if (title == QLatin1String("Map Selection")) {
            shoot(&window, QStringLiteral("map-selection.png"), dialog);
            return clickButton(dialog, QStringLiteral("OK"));
        }
        if (title == QLatin1String("Use This Map?")) {
            shoot(&window, QStringLiteral("use-this-map.png"), dialog);
            return clickButton(dialog, QStringLiteral("YES"));
        }
        return false;
    };
    window.newGame();
    // Player 1, the one human player of the built-in settings, is to place
    // the first new armies of the game.
    const orv::Game& g = window.game();
    if (!waitFor(
            [&] { return g.state.gamePhase == orv::GamePhase::PlaceSelect && g.state.currentPlayer == 1; },
            120000)) {
        std::fprintf(stderr, "orvantis-screenshots: the game did not reach player 1's placement\n");
        return 1;
    }
    settle(500);
    shoot(&window, QStringLiteral("first-placement.png"));

    orv::HelpWindow* help = orv::showHelpContents(&window);
    help->setGeometry(40, 30, 900, 640);
    settle(500);
    shoot(help, QStringLiteral("help-contents.png"));
    help->search(QStringLiteral("blockade"));
    settle(300);
    shoot(help, QStringLiteral("help-search.png"));
    help->close();

    // Every statistics view of a saved game between four computer players,
    // in round 15, with the step timer stopped so that nothing moves on.
    answer = [&](QDialog* dialog) { return clickButton(dialog, QStringLiteral("&Yes")); };
    window.loadGameFrom(midGame);
    if (g.flags.noGame != 0) {
        std::fprintf(stderr, "orvantis-screenshots: cannot load %s\n", midGame.c_str());
        return 1;
    }
    window.setStepTimer(false);
    settle(300);
    const std::vector<std::pair<QString, QString>> views = {
        {"Map Information", "stats-map-information.png"},
        {"Map Text Description", "stats-map-description.png"},
        {"Estimated New Armies", "stats-estimated-new-armies.png"},
        {"Armies and Territories", "stats-player-statistics.png"},
        {"Initiated Attack Statistics", "stats-attacks-initiated.png"},
        {"Attacker Statistics", "stats-attack-statistics.png"},
        {"&Won/Loss Statistics", "stats-won-loss-statistics.png"},
        {"Player Standings", "stats-player-standings.png"},
        {"Territory Ownership", "stats-territory-ownership.png"},
        {"Continent Grouping Map", "stats-continent-grouping-map.png"},
        {"Territory Ownership Map", "stats-territory-ownership-map.png"},
    };
    for (const auto& [command, file] : views) {
        QAction* action = nullptr;
        for (QAction* menu : window.menuBar()->actions())
            if (menu->menu())
                for (QAction* entry : menu->menu()->actions())
                    if (entry->text() == command) action = entry;
        if (!action) {
            std::fprintf(stderr, "orvantis-screenshots: no command \"%s\"\n", qPrintable(command));
            ++failures;
            continue;
        }
        answer = [&, file = file](QDialog* dialog) {
            shoot(&window, file, dialog);
            if (file == QLatin1String("stats-player-standings.png")) {
                clickButton(dialog, QStringLiteral("Territories"));
                settle(300);
                shoot(&window, QStringLiteral("stats-player-standings-territories.png"), dialog);
            }
            dialog->reject();
            return true;
        };
        action->trigger();
        settle(200);
    }
    return failures == 0 ? 0 : 1;
}
