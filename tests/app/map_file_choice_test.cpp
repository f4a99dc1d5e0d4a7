/*
 * Checks what the map file dialog is asked for and how chooseMapFile turns its outcome into the
 * game's map path and title. One scripted object stands in for both the dialog and the message
 * port and is therefore passed twice. It needs its answer and its game pointer before the call;
 * while the dialog is notionally open it notes the path and title. The cases that start with an
 * old map's names show whether anything of them survives.
 */
#include <QtTest>

#include <deque>
#include <string>
#include <vector>

#include "model/game.h"
#include "model/text_field.h"
#include "settings/map_file_choice.h"

using orv::FileChoice;
using orv::FileDialogOutcome;

namespace {

// Answers the file dialog with one prepared choice and records the messages.
class ScriptedPorts : public orv::FileDialogPort, public orv::MessagePort {
public:
    FileChoice answer;
    std::vector<orv::FileDialogRequest> requests;
    std::vector<std::string> messages;  // "caption: text"
    std::vector<orv::MessageIcon> icons;
    // Differs from anything chooseOpenFile writes, since that contains a "|", so a dialog that
    // never opened fails the comparison too.
    std::string mapPathWhileOpen = "unset";

    // Must be set before chooseMapFile runs, because chooseOpenFile follows it without a check.
    const orv::Game* game = nullptr;

    FileChoice chooseOpenFile(const orv::FileDialogRequest& r) override
    {
        requests.push_back(r);
        // Joins path and title, so "|" alone means that both were empty at that moment.
        mapPathWhileOpen = orv::textOf(game->state.mapPath) + "|" + orv::textOf(game->map.mapTitle);
        return answer;
    }
    // This and the next four overrides only complete the two interfaces; they give neutral answers
    // and record nothing.
    FileChoice chooseSaveFile(const orv::FileDialogRequest&) override { return {}; }
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    bool enterTitleAndDescription(orv::TitleBoxMode, std::string&, std::string&) override { return false; }
    void showCampaignInformation(const orv::CampaignInformation&) override {}
    void showMessage(std::string_view text, std::string_view caption, orv::MessageIcon icon) override
    {
        // The views are copied into a string, because the text they point at may not outlive the
        // call.
        messages.push_back(std::string(caption) + ": " + std::string(text));
        icons.push_back(icon);
    }
};

}  // namespace

class MapFileChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void asksForMapsOrAllFilesUnderTheDefaultTitle();
    void storesThePathAndTheFileNameAsTheMapsName();
    void cancelFailureAndOverlongPathsLeaveNoMapChosen();
};

void MapFileChoiceTest::asksForMapsOrAllFilesUnderTheDefaultTitle()
{
    const orv::FileDialogRequest r = orv::mapFileRequest();
    QVERIFY(r.title.empty());
    QCOMPARE(r.filters.size(), size_t(2));
    QCOMPARE(r.filters[0].label, std::string("Maps (*.MAP)"));
    QCOMPARE(r.filters[0].pattern, std::string("*.MAP"));
    QCOMPARE(r.filters[1].label, std::string("All Files (*.*)"));
    QCOMPARE(r.filters[1].pattern, std::string("*.*"));
}

void MapFileChoiceTest::storesThePathAndTheFileNameAsTheMapsName()
{
    struct Case {
        std::string path, title;
    };
    const std::string longName(200, 'n');
    // In the last case the name has 125 + 2 = 127 bytes. A plain cut at 126 would keep the first
    // byte of the two-byte letter and leave broken UTF-8, so 125 bytes remain.
    const Case cases[] = {
        {"/home/ada/maps/ISLANDS.MAP", "ISLANDS.MAP"},
        {"/home/ada/maps/README", "README"},
        {"/m/" + longName, std::string(126, 'n')},  // the name field holds 126
        // Cut inside a two-byte letter: the whole letter goes.
        {"/m/" + std::string(125, 'a') + "\xc3\xa9", std::string(125, 'a')},
    };
    for (const Case& c : cases) {
        orv::Game g;
        orv::setText(g.state.mapPath, "/old/OLD.MAP");
        orv::setText(g.map.mapTitle, "OLD.MAP");
        ScriptedPorts ports;
        ports.game = &g;
        ports.answer = {FileDialogOutcome::Chosen, c.path};
        QCOMPARE(orv::chooseMapFile(g, ports, ports), 1);
        QCOMPARE(ports.mapPathWhileOpen, std::string("|"));  // both cleared before asking
        // The path keeps its full length even where the title is cut: the long name gives 3 + 200
        // = 203 bytes, within the 255 the path field holds.
        QCOMPARE(orv::textOf(g.state.mapPath), c.path);
        QCOMPARE(orv::textOf(g.map.mapTitle), c.title);
        QVERIFY(ports.messages.empty());
    }
}

// Cancelling is silent, while a failed dialog and a path that does not fit give the same error. In
// all three cases the result is 0 and the old path and title are gone.
void MapFileChoiceTest::cancelFailureAndOverlongPathsLeaveNoMapChosen()
{
    struct Case {
        FileChoice answer;
        std::string message;  // empty: none
    };
    const std::string fits = "/" + std::string(254, 'p');  // 255 bytes: the most the field holds
    // At 256 bytes this is one more than fits; it must be refused whole, since a shortened path
    // would name another file.
    const std::string tooLong = fits + "q";
    const Case cases[] = {
        {{FileDialogOutcome::Cancelled, ""}, ""},
        {{FileDialogOutcome::Failed, "/x/BAD.MAP"}, "File Open error: Unable to open file '/x/BAD.MAP'"},
        {{FileDialogOutcome::Chosen, tooLong}, "File Open error: Unable to open file '" + tooLong + "'"},
    };
    for (const Case& c : cases) {
        orv::Game g;
        orv::setText(g.state.mapPath, "/old/OLD.MAP");
        orv::setText(g.map.mapTitle, "OLD.MAP");
        ScriptedPorts ports;
        ports.game = &g;
        ports.answer = c.answer;
        QCOMPARE(orv::chooseMapFile(g, ports, ports), 0);
        QCOMPARE(orv::textOf(g.state.mapPath), std::string());
        QCOMPARE(orv::textOf(g.map.mapTitle), std::string());
        if (c.message.empty()) {
            QVERIFY(ports.messages.empty());
        } else {
            // Checked before the entries are read: a failed QCOMPARE leaves the function, so index
            // 0 is not touched in an empty vector.
            QCOMPARE(ports.messages.size(), size_t(1));
            QCOMPARE(ports.messages[0], c.message);
            QCOMPARE(ports.icons[0], orv::MessageIcon::Stop);
        }
    }
    // The other side of the limit: exactly 255 bytes are accepted and stored unchanged.
    orv::Game g;
    ScriptedPorts ports;
    ports.game = &g;
    ports.answer = {FileDialogOutcome::Chosen, fits};
    QCOMPARE(orv::chooseMapFile(g, ports, ports), 1);
    QCOMPARE(orv::textOf(g.state.mapPath), fits);
}

QTEST_MAIN(MapFileChoiceTest)
#include "map_file_choice_test.moc"
