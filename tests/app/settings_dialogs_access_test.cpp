// What a screen reader reads of the set-up dialogs: every control has a
// name, a labelled control its label's caption; and where they open.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

#include "model/game.h"
#include "persistence/defaults.h"
#include "settings/display_dialog.h"
#include "settings/game_setup_dialog.h"
#include "settings/individual_player_dialog.h"
#include "settings/map_colors_dialog.h"
#include "settings/player_list_dialog.h"
#include "settings/sound_dialog.h"
#include "shell/main_window.h"
#include "support/dialog_script.h"

using namespace orv;
using orv::testing::DialogScript;

namespace {

bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// "control: what is wrong" for each control that a screen reader cannot name.
QStringList unnamedControls(QWidget& dialog)
{
    // Faults are collected instead of stopping at the first, so one run names every control that
    // needs attention.
    QStringList faults;
    // isVisibleTo asks whether the control would show if the dialog did. The dialogs are never
    // shown in this test, so isVisible would be false throughout and nothing would be checked.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // The combo box's own line edit and similar parts are read with it.
        if (!isControl(w) || !w->isVisibleTo(&dialog) || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        // Asks the accessibility layer, as a screen reader does, so a button may also take its
        // name from its text. A missing interface counts as no name.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        const QString name = a ? a->text(QAccessible::Name) : QString();
        if (name.trimmed().isEmpty()) faults << w->objectName() + ": no name";
    }
    // The two strings must match exactly: a control named "Speed" beside the label "Speed:" is
    // reported. Labels without a buddy are passed over.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy(); buddy && buddy->accessibleName() != label->text())
            faults << buddy->objectName() + ": named '" + buddy->accessibleName() + "', label '" +
                          label->text() + "'";
    return faults;
}

}  // namespace

class SettingsDialogsAccessTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlIsNamedByItsCaption();
    void dialogsOpenCentredOverTheClientArea();
};

void SettingsDialogsAccessTest::everyControlIsNamedByItsCaption()
{
    Game g;
    applyDefaults(g);
    applyDefaultPalette(g);
    GameSetupDialog gameSetup(g);
    PlayerListDialog list(g);
    IndividualPlayerDialog individual(g, 2);
    DisplayDialog display(g);
    SoundDialog sound(g.sounds);
    MapColorsDialog colours(g);
    QDialog* const dialogs[] = {&gameSetup, &list, &individual, &display, &sound, &colours};
    for (QDialog* d : dialogs) {
        const QStringList faults = unnamedControls(*d);
        QVERIFY2(faults.isEmpty(), qPrintable(d->windowTitle() + ": " + faults.join("; ")));
    }
}

void SettingsDialogsAccessTest::dialogsOpenCentredOverTheClientArea()
{
    // Declared before the window, so the folder is removed only after the window has been
    // destroyed.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    MainWindow window;
    window.setGeometry(40, 30, 760, 560);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    // The centre of the central widget leaves out the menu bar and the frame. It is turned into
    // screen coordinates because the dialog's frameGeometry is given in them too.
    const QPoint client = window.centralWidget()->mapToGlobal(window.centralWidget()->rect().center());
    for (const char* command : {"Game Setup", "Player Setup", "Display", "Sound", "Colors"}) {
        QPoint centre;
        // The position has to be read before OK is clicked, as the click closes the dialog and
        // lets trigger() return.
        DialogScript script({[&](QWidget* w) {
            centre = w->frameGeometry().center();
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->text() == QStringLiteral("OK")) b->click();
        }});
        // Looks one level deep for an entry with exactly this text, the way a user would reach the
        // command.
        for (QAction* menu : window.menuBar()->actions())
            if (menu->menu())
                for (QAction* a : menu->menu()->actions())
                    if (a->text() == QLatin1String(command)) a->trigger();
        // finished() matters as much as the other check: a command found in no menu opens no
        // dialog, and centre would still be the default point.
        QVERIFY2(script.finished() && script.unexpected.isEmpty(), command);
        // Halving odd sizes can shift a centre by a pixel. Off by 1 across and 1 down gives 2 and
        // passes, 2 across and 1 down gives 3 and fails.
        QVERIFY2((centre - client).manhattanLength() <= 2, qPrintable(QStringLiteral("%1: %2,%3 for %4,%5")
                                                                          .arg(command)
                                                                          .arg(centre.x())
                                                                          .arg(centre.y())
                                                                          .arg(client.x())
                                                                          .arg(client.y())));
    }
}

QTEST_MAIN(SettingsDialogsAccessTest)
#include "settings_dialogs_access_test.moc"
