// Display, Sound and Map Colors, opened from the Options menu of the real
// window.
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include "map/map_widget.h"
#include "map/palette.h"
#include "settings/colour_button.h"
#include "shell/main_window.h"
#include "support/dialog_script.h"
#include "support/started_window.h"
#include "support/test_map.h"

using namespace orv;
using orv::testing::control;
using orv::testing::DialogScript;
using orv::testing::press;
using orv::testing::runCommand;
using orv::testing::Started;

namespace {

// These captions are also the names by which control looks the buttons up, so they must match the
// dialog letter for letter.
const char* const kZoomButtons[] = {"100%", "90%", "75%", "66%", "50%", "Custom:", "150%", "200%", "400%"};

// Gives the name of the first checked button, or an empty string if none is checked. The lookup is
// made without the list of missing controls, so a button that is not found is passed over and not
// reported.
QString checkedZoom(QWidget* w)
{
    for (const char* name : kZoomButtons)
        if (auto* b = control<QRadioButton>(w, name); b && b->isChecked()) return QString::fromLatin1(name);
    return {};
}

// Pairs a button's caption with its palette entry. The order matters: the colours collected from
// the buttons are later compared with this table by index.
const std::pair<const char*, int> kColourButtons[] = {
    {"Ocean:", Ocean},
    {"Borders:", Border},
    {"Continent Connectors:", Connector},
    {"Continent Set Values:", ContinentValue},
    {"Army Numbers:", ArmyNumbers},
    {"Hidden Territories:", Hidden},
};

QColor qcolour(Rgb c)
{
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

// Each test follows one pattern: build a Started window, set values in its game, queue a
// DialogScript, then run the menu command. The script has to exist before runCommand, because the
// dialog is modal and the script is what answers it. Values are noted inside the script and mostly
// compared after the command has returned.
class DisplaySoundColorsTest : public QObject {
    Q_OBJECT

private slots:
    void zoomOpensOnItsButtonAndCustomIsClamped();
    void speedSliderMapsToTheInterval();
    void displaySwitchesAreStoredAndOnlyOkCloses();
    void displayRestartsTheTimerWhenTheSpeedChangesInAGame();
    void soundStoresEverySwitchAndOnlyOkCloses();
    void mapColourChosenIsStoredAndPutOnTheMap();
    void resetShowsTheDefaultsOnTheMapOnly();
};

void DisplaySoundColorsTest::zoomOpensOnItsButtonAndCustomIsClamped()
{
    struct Case {
        int stored;
        const char* shown;
        const char* choose;  // button to check, nullptr: leave
        const char* typed;   // custom field, nullptr: leave
        int result;
    };
    // A stored zoom without its own button, such as 120 or 19, opens on "Custom:". Typed values
    // are held to 20 through 1000: "5" gives 20 and "5000" gives 1000. An empty field or "abc"
    // also ends at 20, and the blanks around " 333 " are ignored.
    const Case cases[] = {
        {120, "Custom:", nullptr, nullptr, 120}, {66, "66%", nullptr, nullptr, 66},
        {100, "100%", "400%", nullptr, 400},     {150, "150%", "Custom:", "5", 20},
        {90, "90%", "Custom:", "5000", 1000},    {75, "75%", "Custom:", "", 20},
        {50, "50%", "Custom:", "abc", 20},       {19, "Custom:", "50%", nullptr, 50},
        {200, "200%", "Custom:", " 333 ", 333},
    };
    for (const Case& c : cases) {
        Started s;
        s.game().display.zoomPercent = c.stored;
        QString shown, field;
        DialogScript script({[&](QWidget* w) {
            shown = checkedZoom(w);
            field = control<QLineEdit>(w, "Custom zoom", &script.missing)->text();
            // The button is checked before the text is set, so that the typed text has the last
            // word on what the field holds.
            if (c.choose) control<QRadioButton>(w, c.choose, &script.missing)->setChecked(true);
            if (c.typed) control<QLineEdit>(w, "Custom zoom", &script.missing)->setText(c.typed);
            press(w, "OK", &script.missing);
        }});
        runCommand(*s.window, "Display");
        QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty());
        QCOMPARE(script.titles, QStringList{"Display Settings"});
        QVERIFY2(shown == QString::fromLatin1(c.shown), c.shown);
        // The field shows the stored zoom even when one of the fixed buttons is checked, and shows
        // it unclamped: 19 stays 19 until OK.
        QCOMPARE(field, QString::number(c.stored));
        QCOMPARE(s.game().display.zoomPercent, c.result);
    }
}

void DisplaySoundColorsTest::speedSliderMapsToTheInterval()
{
    // Interval stored, the position it opens at, the position set, the result.
    const int cases[][4] = {{400, 7, 7, 400},  {400, 7, 1, 1000}, {400, 7, 10, 100},  {1000, 1, 4, 700},
                            {100, 10, 2, 900}, {450, 7, 7, 400},  {5000, 1, 1, 1000}, {30, 10, 10, 100}};
    // Position p stands for 1100 - 100 * p milliseconds, so 7 is 400 and 4 is 700. Intervals off
    // this scale open at a nearby position or at the end of the slider: 450 at 7, 5000 at 1, 30 at
    // 10. OK then stores the position's own interval, so 450 becomes 400 though the slider was
    // left where it opened.
    for (const auto& [stored, opensAt, set, result] : cases) {
        Started s;
        s.game().display.stepIntervalMs = stored;
        int opened = 0;
        DialogScript script({[&](QWidget* w) {
            auto* slider = control<QSlider>(w, "Game Speed", &script.missing);
            opened = slider->value();
            QCOMPARE(slider->minimum(), 1);
            QCOMPARE(slider->maximum(), 10);
            slider->setValue(set);
            press(w, "OK", &script.missing);
        }});
        runCommand(*s.window, "Display");
        QVERIFY(script.missing.isEmpty());
        QCOMPARE(opened, opensAt);
        QCOMPARE(s.game().display.stepIntervalMs, result);
    }
}

void DisplaySoundColorsTest::displaySwitchesAreStoredAndOnlyOkCloses()
{
    Started s;
    // A reference into the window's own game, so the values read after the command are the ones
    // the dialog stored.
    DisplaySettings& d = s.game().display;
    d.thickBorders = 0;
    d.showContinentValues = 1;
    d.eraseOnRefresh = 1;
    // This setting and selectionCirclesOff are stored the other way round from their boxes: 0 here
    // shows as checked, and the 1 in selectionCirclesOff shows as unchecked.
    d.selectionWarningsOff = 0;
    d.pauseWhenMinimized = 0;
    d.selectionCirclesOff = 1;
    QList<bool> shown;
    bool openAfterEsc = false, openAfterClose = false;
    DialogScript script({[&](QWidget* w) {
        for (const char* name :
             {"Draw Map with Thick Borders?", "Show Continent Set Values?", "Erase Screen During Refresh?",
              "Territory Selection Warnings", "Pause Game When Minimized",
              "Concentric Circles Drawn When Selecting a Territory"}) {
            auto* box = control<QCheckBox>(w, name, &script.missing);
            shown << box->isChecked();
            // Each box is flipped, so a switch that is not stored, or is stored in its neighbour's
            // field, can be told from its starting value.
            box->setChecked(!box->isChecked());
        }
        // Escape and closing the window are tried after the boxes were flipped. Both must leave
        // the dialog open and the changes in place for OK to store.
        QTest::keyClick(w, Qt::Key_Escape);
        openAfterEsc = w->isVisible();
        w->close();
        openAfterClose = w->isVisible();
        press(w, "OK", &script.missing);
    }});
    runCommand(*s.window, "Display");
    QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty());
    // In the order of the captions above, before the flip. The fourth and sixth are the inverted
    // settings, so 0 reads true and 1 reads false.
    QCOMPARE(shown, (QList<bool>{false, true, true, true, false, false}));
    QVERIFY(openAfterEsc);
    QVERIFY(openAfterClose);
    QCOMPARE(d.thickBorders, 1);
    QCOMPARE(d.showContinentValues, 0);
    QCOMPARE(d.eraseOnRefresh, 0);
    QCOMPARE(d.selectionWarningsOff, 1);  // unchecked warnings: off
    QCOMPARE(d.pauseWhenMinimized, 1);
    QCOMPARE(d.selectionCirclesOff, 0);
}

void DisplaySoundColorsTest::displayRestartsTheTimerWhenTheSpeedChangesInAGame()
{
    struct Case {
        bool inGame;
        int position;
        bool running;
    };
    // The default 400 ms is position 7.
    const Case cases[] = {{true, 7, false}, {true, 3, true}, {false, 3, false}};
    for (const Case& c : cases) {
        Started s;
        s.game().flags.noGame = c.inGame ? 0 : 1;
        // Stopped first, so a timer found running afterwards was started by the command.
        s.window->setStepTimer(false);
        DialogScript script({[&](QWidget* w) {
            control<QSlider>(w, "Game Speed", &script.missing)->setValue(c.position);
            press(w, "OK", &script.missing);
        }});
        runCommand(*s.window, "Display");
        QVERIFY(script.missing.isEmpty());
        QCOMPARE(s.window->timerRunning(), c.running);
        // Ends the pretended game and its timer before the window is destroyed at the end of this
        // pass.
        s.window->setStepTimer(false);
        s.game().flags.noGame = 1;
    }
}

void DisplaySoundColorsTest::soundStoresEverySwitchAndOnlyOkCloses()
{
    // Captions paired with pointers to members, so that one table sets the switches, finds their
    // boxes and checks the results. A new switch needs just one more row.
    const std::pair<const char*, int32_t SoundSettings::*> switches[] = {
        {"Master Sound Enable", &SoundSettings::soundEnabled},
        {"Human Battle Won", &SoundSettings::soundHumanBattleWon},
        {"Human Battle Lost", &SoundSettings::soundHumanBattleLost},
        {"Computer Battle Won", &SoundSettings::soundComputerBattleWon},
        {"Computer Battle Lost", &SoundSettings::soundComputerBattleLost},
        {"Capture Territory", &SoundSettings::soundCaptureTerritory},
        {"Capture Continent", &SoundSettings::soundCaptureContinent},
        {"Human Game Won", &SoundSettings::soundHumanGameWon},
        {"Computer Game Won", &SoundSettings::soundComputerGameWon},
        {"Error Beep", &SoundSettings::soundErrorBeep},
        {"Welcome Message", &SoundSettings::soundWelcome},
        {"Farewell Message", &SoundSettings::soundFarewell},
        {"Blockade Warning", &SoundSettings::soundBlockadeWarning},
        {"Rebellion Warning", &SoundSettings::soundRebellionWarning},
        {"Player Eliminated", &SoundSettings::soundPlayerEliminated},
        {"Plague Warning", &SoundSettings::soundPlagueWarning},
        {"New Round", &SoundSettings::soundNewRound},
    };
    Started s;
    SoundSettings& sounds = s.game().sounds;
    // Every other switch on, so each box shows its own switch.
    int i = 0;
    // Even positions are on and odd ones off: 9 of the 17 start on, and a box wired to the switch
    // next to its own shows the wrong state.
    for (auto [name, field] : switches) sounds.*field = (i++ % 2 == 0) ? 1 : 0;
    QList<bool> shown;
    bool openAfterEsc = false;
    DialogScript script({[&](QWidget* w) {
        for (auto [name, field] : switches) {
            auto* box = control<QCheckBox>(w, name, &script.missing);
            // A box that is not found is listed in script.missing, and the loop goes on to report
            // the others as well.
            if (!box) continue;
            shown << box->isChecked();
            box->setChecked(!box->isChecked());
        }
        QTest::keyClick(w, Qt::Key_Escape);
        openAfterEsc = w->isVisible();
        press(w, "OK", &script.missing);
    }});
    runCommand(*s.window, "Sound");
    // Has to come before the loop below: with no box missing, shown has an entry for each switch
    // and can be indexed safely.
    QVERIFY2(script.missing.isEmpty(), qPrintable(script.missing.join(',')));
    QCOMPARE(script.titles, QStringList{"Sound Settings"});
    QVERIFY(openAfterEsc);
    i = 0;
    for (auto [name, field] : switches) {
        // Repeats the rule used to fill the switches. i has already moved on by one here, so the
        // matching entry of shown is i - 1.
        const bool wasOn = i++ % 2 == 0;
        QVERIFY2(shown.at(i - 1) == wasOn, name);
        // The boxes were flipped in the dialog, so a switch that was on must now be 0 and one that
        // was off must be 1.
        QVERIFY2(sounds.*field == (wasOn ? 0 : 1), name);
    }
}

void DisplaySoundColorsTest::mapColourChosenIsStoredAndPutOnTheMap()
{
    Started s;
    Game& g = s.game();
    orv::testing::buildGridMap(g, s.window->image());
    // The image was filled behind the widget's back, so the widget has to be told before it is
    // used.
    s.window->mapWidget().imageReplaced();
    const Rgb oceanBefore = g.palette[Ocean];
    // Copied after the grid map is built and before the dialog opens, so it holds the colours the
    // buttons must show at first.
    const Palette before = g.palette;
    QList<QColor> oceanCustom, borderCustom;
    QColor borderStart;
    QList<QColor> buttonsShown;
    // Five steps for two kinds of dialog: Map Colors, the ocean's picker, Map Colors again, the
    // borders' picker, and Map Colors once more. Pressing a colour button opens a picker on top,
    // and when that closes the next step finds Map Colors in front again.
    DialogScript script;
    // The ocean: chosen and cancelled, then the borders: chosen and confirmed.
    script.then([&](QWidget* w) {
        for (auto [name, entry] : kColourButtons)
            if (auto* b = control<ColourButton>(w, name, &script.missing)) buttonsShown << b->colour();
        press(w, "Ocean:", &script.missing);
    });
    script.then([&](QWidget* w) {
        // QColorDialog keeps its custom colours in static storage shared by all pickers. They are
        // read while this picker is open, before the one for the borders can replace them.
        for (int i = 0; i < 16; ++i) oceanCustom << QColorDialog::customColor(i);
        // Red is chosen and then rejected, so a picker whose colour was taken despite the cancel
        // would show up in the ocean's palette entry.
        qobject_cast<QColorDialog*>(w)->setCurrentColor(Qt::red);
        qobject_cast<QColorDialog*>(w)->reject();
    });
    script.then([&](QWidget* w) { press(w, "Borders:", &script.missing); });
    script.then([&](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        // Read before setCurrentColor below, since it is the colour the picker opened on that is
        // wanted.
        borderStart = dialog->currentColor();
        for (int i = 0; i < 16; ++i) borderCustom << QColorDialog::customColor(i);
        dialog->setCurrentColor(QColor(10, 200, 30));
        dialog->accept();
    });
    script.then([&](QWidget* w) {
        // Goes in as the seventh colour, after the six from the first step, and is the one read
        // with last() below.
        buttonsShown << control<ColourButton>(w, "Borders:", &script.missing)->colour();
        press(w, "OK", &script.missing);
    });
    runCommand(*s.window, "Colors");
    QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty() && script.finished());
    QCOMPARE(script.titles.size(), 5);
    QCOMPARE(script.titles.first(), QStringLiteral("Map Colors"));
    // The first six entries are in the order of kColourButtons and must match the palette as it
    // was before the dialog opened.
    for (int i = 0; i < 6; ++i) QCOMPARE(buttonsShown.at(i), qcolour(before[kColourButtons[i].second]));
    QCOMPARE(g.palette[Ocean], oceanBefore);
    QCOMPARE(g.palette[Border], (Rgb{10, 200, 30}));
    // The chosen colour must reach two places: the palette in the game's settings, checked above,
    // and the image's colour table, from which the map is shown.
    QCOMPARE(s.window->image().colourTable[Border], (Rgb{10, 200, 30}));
    QCOMPARE(buttonsShown.last(), QColor(10, 200, 30));
    QCOMPARE(borderStart, QColor(0, 0, 0));
    // Slot 0 the colour itself; then sea blues for the ocean, greys otherwise.
    QCOMPARE(oceanCustom.at(0), qcolour(oceanBefore));
    // The three slots checked fit a run in which blue is 16 * (15 - i), green 16 + 15 * i and red
    // 4 * |i - 8|. For slot 8 that gives 112, 136 and 0.
    QCOMPARE(oceanCustom.at(1), QColor(28, 31, 224));
    QCOMPARE(oceanCustom.at(8), QColor(0, 136, 112));
    QCOMPARE(oceanCustom.at(15), QColor(28, 241, 0));
    QCOMPARE(borderCustom.at(0), QColor(0, 0, 0));
    for (int i = 1; i < 16; ++i) QCOMPARE(borderCustom.at(i), QColor(16 * i, 16 * i, 16 * i));
}

void DisplaySoundColorsTest::resetShowsTheDefaultsOnTheMapOnly()
{
    Started s;
    Game& g = s.game();
    orv::testing::buildGridMap(g, s.window->image());
    // Differs from all six defaults, so an entry that was reset can be told from one that was not.
    const Rgb odd{1, 2, 3};
    for (auto [name, entry] : kColourButtons) g.palette[entry] = odd;
    MapImage& image = s.window->image();
    for (auto [name, entry] : kColourButtons) image.colourTable[entry] = odd;
    // Highlight has no button in this dialog. It is marked too, to show that Reset leaves other
    // entries alone.
    image.colourTable[Highlight] = odd;
    QList<QColor> shownAfterReset;
    {
        // Reset is the only press, with no OK after it, and no further dialog may appear. The
        // block ends this script before the second one is made.
        DialogScript script({[&](QWidget* w) { press(w, "Reset", &script.missing); }});
        runCommand(*s.window, "Colors");
        QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty() && script.finished());
    }
    const std::pair<int, Rgb> defaults[] = {{Ocean, {0, 0, 255}},         {Border, {0, 0, 0}},
                                            {Connector, {255, 255, 255}}, {ContinentValue, {191, 191, 191}},
                                            {ArmyNumbers, {0, 0, 0}},     {Hidden, {127, 127, 127}}};
    // After Reset the two tables differ: the image has the defaults, while the palette in the
    // settings still holds the odd colour.
    for (auto [entry, colour] : defaults) {
        QCOMPARE(image.colourTable[entry], colour);
        QCOMPARE(g.palette[entry], odd);
    }
    QCOMPARE(image.colourTable[Highlight], odd);  // only the six
    {
        // Reopened, the buttons show the settings; choosing a colour brings
        // the settings' colours back onto the map.
        DialogScript script({[&](QWidget* w) {
                                 for (auto [name, entry] : kColourButtons)
                                     shownAfterReset
                                         << control<ColourButton>(w, name, &script.missing)->colour();
                                 press(w, "Hidden Territories:", &script.missing);
                             },
                             [&](QWidget* w) {
                                 qobject_cast<QColorDialog*>(w)->setCurrentColor(QColor(9, 9, 9));
                                 qobject_cast<QColorDialog*>(w)->accept();
                             },
                             [&](QWidget* w) { press(w, "OK", &script.missing); }});
        runCommand(*s.window, "Colors");
        QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty() && script.finished());
    }
    for (const QColor& c : shownAfterReset) QCOMPARE(c, qcolour(odd));
    // The ocean was not chosen in the second run, yet it goes from the default blue back to the
    // odd colour, because the settings' other colours return to the map along with the chosen one.
    QCOMPARE(image.colourTable[Ocean], odd);
    QCOMPARE(image.colourTable[Hidden], (Rgb{9, 9, 9}));
}

QTEST_MAIN(DisplaySoundColorsTest)
#include "display_sound_colors_test.moc"
