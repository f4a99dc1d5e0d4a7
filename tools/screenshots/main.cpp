// Usage: orvantis-dialog-shots OUTPUT_FOLDER
// Opens every dialog of the Options menu's set-up commands from its menu
// entry, waits until the window manager has framed it, and saves the screen
// area under it (frame included) as OUTPUT_FOLDER/<name>.png.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

#include "shell/main_window.h"

namespace {

// One step of the run: a dialog to wait for, its picture, and the way out of it. With an empty
// file the step takes no picture and only presses the button.
struct Shot {
    QString menuEntry;  // empty: the dialog opens from the previous shot's action
    QString file;
    QString closeWith;  // text of the button that leaves the dialog; empty: reject
};

// Takes the first button whose accessible name or visible text matches exactly, or null when there
// is none.
QAbstractButton* buttonNamed(QWidget* w, const QString& name)
{
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->accessibleName() == name || b->text() == name) return b;
    return nullptr;
}

// Looks only at the direct entries of the menus on the menu bar, not into submenus. The text must
// match in full, including any mnemonic mark.
QAction* menuAction(QMainWindow& window, const QString& text)
{
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu())
            for (QAction* a : menu->menu()->actions())
                if (a->text() == text) return a;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvantis-dialog-shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    orv::MainWindow window;
    window.resize(1100, 820);
    window.move(0, 0);
    window.show();
    window.finishStartUp();

    // The order follows the nesting of the dialogs. "Edit player 2" opens the individual dialog,
    // its OK returns to Player Setup, "Player 3" there opens the colour dialog, and after that is
    // rejected the last OK closes Player Setup.
    const std::vector<Shot> shots = {
        {"Game Setup", "setup-game-setup", "OK"},
        {"Player Setup", "setup-player-setup", "Edit player 2"},
        {"", "setup-individual-player-setup", "OK"},
        {"", "", "Player 3"},
        {"", "setup-player-colour", ""},
        {"", "", "OK"},
        {"Display", "setup-display-settings", "OK"},
        {"Sound", "setup-sound-settings", "OK"},
        {"Colors", "setup-map-colors", "Ocean:"},
        {"", "setup-map-colour", ""},
        {"", "", "OK"},
    };
    // The handlers below hold these locals by reference, which works because main stays in
    // app.exec() while they run.
    size_t next = 0;
    int failures = 0;
    QPointer<QWidget> lastDialog;
    QTimer poll;
    std::function<void()> openNext = [&] {
        if (next >= shots.size()) {
            QTimer::singleShot(0, &app, [&] { app.exit(failures ? 1 : 0); });
            return;
        }
        if (!shots[next].menuEntry.isEmpty()) {
            QAction* a = menuAction(window, shots[next].menuEntry);
            if (!a) {
                std::fprintf(stderr, "no menu entry %s\n", qPrintable(shots[next].menuEntry));
                app.exit(1);
                return;
            }
            // Triggering may run the dialog's own event loop and return only once it closes, so it
            // is queued to let the poll start first.
            QTimer::singleShot(0, a, &QAction::trigger);
        }
        poll.start(50);
    };
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The dialog dealt with last can still be the active one while it closes and must not be
        // taken for the next step. The QPointer turns null when that dialog is destroyed, so a new
        // one at the same address is still recognised.
        if (!modal || modal == lastDialog.data() || !modal->isVisible()) return;
        poll.stop();
        lastDialog = modal;
        // Give the window manager time to frame and the dialog to paint.
        QTimer::singleShot(600, modal, [&, modal] {
            // The poll is stopped during the wait, so next still names the step this dialog was
            // found for.
            const Shot& shot = shots[next];
            if (!shot.file.isEmpty()) {
                const QRect frame = modal->frameGeometry().adjusted(-8, -8, 8, 8);
                const QPixmap picture =
                    modal->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
                if (!picture.save(out.filePath(shot.file + ".png"))) ++failures;
                std::printf("%s: %dx%d\n", qPrintable(shot.file), frame.width(), frame.height());
            }
            ++next;
            if (shot.closeWith.isEmpty()) {
                // Called by name because modal is a plain QWidget here, and queued so that this
                // handler finishes before the dialog closes.
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            } else if (QAbstractButton* b = buttonNamed(modal, shot.closeWith)) {
                // Queued as well: a click that opens a nested dialog might not return until it
                // closes, and openNext would wait with it.
                QTimer::singleShot(0, b, &QAbstractButton::click);
            } else {
                std::fprintf(stderr, "%s: no button %s\n", qPrintable(shot.file), qPrintable(shot.closeWith));
                ++failures;
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            }
            lastDialog = modal;
            openNext();
        });
    });
    openNext();
    return app.exec();
}
