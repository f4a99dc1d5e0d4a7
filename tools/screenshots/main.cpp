// orvantis-screenshots OUTDIR: plays the opening of a first game in the real
// main window, from the title screen to the first placement of armies, opens
// the help window, and writes a PNG of each step into OUTDIR.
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
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>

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
    if (argc != 2) {
        std::fprintf(stderr, "Usage: orvantis-screenshots OUTDIR\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);

    orv::MainWindow window;
    window.setGeometry(0, 0, 1024, 720);
    window.show();
    window.game().rng.seed(1);
    window.finishStartUp();
    settle(500);
    shoot(&window, QStringLiteral("title.png"));

    answerDialogs([&](QDialog* dialog) {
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
    });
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
    return failures == 0 ? 0 : 1;
}
