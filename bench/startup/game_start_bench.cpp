// From "YES" in "Use This Map?" to the end of the first paint of the game's
// map, in one process: a new game on the built-in "Orvantis" map, the Map
// Selection and Use This Map? dialogs answered by a timer. Prints the median
// of several games as JSON: {"yes_to_game_ms": ..., "runs": n}.
//
//   orvantis-game-start-bench [runs]

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "map/map_widget.h"
#include "shell/main_window.h"

namespace {

bool press(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text() == text) {
            b->click();
            return true;
        }
    }
    return false;
}

double oneGame()
{
    orv::MainWindow window;
    window.resize(1280, 800);
    window.show();
    window.finishStartUp();
    QApplication::processEvents();
    window.game().state.mapSource = orv::MapSource::Orvantis;
    QElapsedTimer clock;
    double ms = -1;
    QObject::connect(&window.mapWidget(), &orv::MapWidget::painted, &window, [&] {
        if (clock.isValid() && ms < 0 && window.game().display.screenMode == orv::ScreenMode::Map)
            ms = clock.nsecsElapsed() / 1e6;
    });
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        if (dialog->windowTitle() == QStringLiteral("Map Selection")) {
            press(dialog, QStringLiteral("OK"));
        } else if (dialog->windowTitle() == QStringLiteral("Use This Map?")) {
            clock.start();
            press(dialog, QStringLiteral("YES"));
        }
    });
    answer.start();
    QTimer::singleShot(0, &window, [&] { window.newGame(); });
    QElapsedTimer limit;
    limit.start();
    while (ms < 0 && limit.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    answer.stop();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(oneGame());
    std::sort(times.begin(), times.end());
    std::printf("{\"yes_to_game_ms\": %.2f, \"runs\": %d}\n", times[times.size() / 2], runs);
    return 0;
}
