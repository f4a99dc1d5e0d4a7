#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "shell/main_window.h"
#include "support/dialog_script.h"

namespace orv::testing {

// Triggers the menu entry with this text, in whichever menu it stands.
inline void runCommand(MainWindow& window, const QString& text)
{
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu())
            for (QAction* a : menu->menu()->actions())
                if (a->text() == text) {
                    a->trigger();
                    return;
                }
    QFAIL(qPrintable(QStringLiteral("no menu entry ") + text));
}

// Clicks the button of w with this accessible name (or text); a missing one
// is noted in missing.
inline void press(QWidget* w, const QString& name, QStringList* missing)
{
    if (auto* b = control<QAbstractButton>(w, name, missing)) b->click();
}

// The real main window after start-up, with a configuration folder of its
// own that goes when the test ends.
struct Started {
    std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
    std::unique_ptr<MainWindow> window;
    Started()
    {
        qputenv("XDG_CONFIG_HOME", home->path().toLocal8Bit());
        window = std::make_unique<MainWindow>();
        window->show();
        // As on a real display: the title is painted, the welcome played
        // and the window free for commands before the test goes on.
        // Waited for, not checked: a window still busy fails the test's own checks.
        static_cast<void>(QTest::qWaitForWindowExposed(window.get()));
        window->finishStartUp();
        static_cast<void>(QTest::qWaitFor([this] { return game().flags.busy == 0; }));
    }
    Game& game() { return window->game(); }
};

}  // namespace orv::testing
