/*
 * Plays campaigns from end to end against real files in a scratch folder. createCampaign and
 * addScenario turn saved games into scenarios of one campaign file, playCampaign loads the current
 * scenario into the Game and the map image, and advanceCampaign moves the file on after a win. The
 * progress lives in that file, and the Campaign object carries its path from one call to the next.
 * Answers to dialogs, title boxes and yes/no questions are queued in RecordingPorts before the
 * call that asks for them; the ports also log messages and questions for the checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "map/palette.h"
#include "model/text_field.h"
#include "persistence/campaign.h"
#include "persistence/defaults.h"
#include "persistence/saved_game.h"
#include "recording_ports.h"

namespace orv {
namespace {

using testing::fileBytes;
using testing::RecordingPorts;

// Shared by loadBands and savedGame: the owners and armies of a saved game must match the number
// of territories on the map.
constexpr int kT = 6;
constexpr const char* kMapPath = "maps/bands.map";

// Stands in for the map loader: a 60 x 20 picture of six bands in two
// continents, leaving owners and armies alone.
bool loadBands(Game& g, MapImage& image, std::vector<std::string>& asked, const std::string& path)
{
    asked.push_back(path);
    if (path != kMapPath) return false;
    image.mapWidth = 60;
    image.mapHeight = 20;
    // pixelCount follows from the width and height, so both are set before the buffer is sized.
    image.pixels.assign(image.pixelCount(), Ocean);
    g.territoryCount = kT;
    g.continentCount = 2;
    for (int t = 1; t <= kT; ++t) {
        // Band t covers x from 8 * t to 8 * t + 7 and y from 5 to 14. Band 6 ends at x = 55,
        // inside the width of 60.
        for (int y = 5; y < 15; ++y)
            for (int x = 0; x < 8; ++x) image.setPixel(t * 8 + x, y, static_cast<uint8_t>(territorySlot(t)));
        Territory& ter = g.territories[t];
        ter.labelX = t * 8 + 3;
        ter.labelY = 10;
        // Clearing first leaves a 0 behind the last entry, which ends the list: territory 1 gets
        // {2}, territory 3 gets {2, 4}.
        ter.neighbours.fill(0);
        int n = 0;
        if (t > 1) ter.neighbours[n++] = t - 1;
        if (t < kT) ter.neighbours[n++] = t + 1;
    }
    g.continents[1] = Continent{2, 1, 1, 0, 3};
    g.continents[2] = Continent{3, 58, 18, 0, 3};
    setText(g.map.mapDescription, "Six bands");
    return true;
}

class CampaignPlay : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so folder has to stand before
    // campaignPath, which is built from it.
    std::filesystem::path folder = testing::freshFolder("campaign");
    std::string campaignPath = (folder / "conquest.cmp").string();
    RecordingPorts ports;
    std::unique_ptr<Game> g = std::make_unique<Game>();
    Campaign campaign;
    MapImage image;
    std::vector<std::string> mapsAsked;
    // Holds this and fills mapsAsked, so it must not outlive the fixture. The map source is
    // ignored, since the path alone picks the map.
    MapLoader loader = [this](Game& game, MapImage& img, MapSource, const std::string& path) {
        return loadBands(game, img, mapsAsked, path);
    };

    void SetUp() override
    {
        applyDefaults(*g);
        applyDefaultPalette(*g);
    }

    // A saved game of players 1..active with `humans` of them human; the
    // scenario's rules carry `scoring` so that scenarios can be told apart.
    std::string savedGame(const std::string& name, int active, int humans, int scoring,
                          std::vector<int32_t> armies = {})
    {
        auto s = std::make_unique<Game>();
        applyDefaults(*s);
        for (int p = 1; p <= kPlayerSlots; ++p) {
            s->playerRecords[p].status = p <= active ? StatusActive : StatusInactive;
            s->playerRecords[p].kind = p <= humans ? Human : Aggressive;
            // A value that a scenario must not carry over: once it is loaded, the test expects 0.
            s->playerRecords[p].exchangesWon = 9;
        }
        s->flags.noGame = 0;
        s->territoryCount = kT;
        for (int t = 1; t <= kT; ++t) {
            // Owners go round the active players: with 3 of them, territories 1 to 6 belong to 1,
            // 2, 3, 1, 2, 3. The max avoids a division by zero when active is 0.
            s->territories[t].owner = 1 + (t - 1) % std::max(active, 1);
            // Territories past the end of the given list get 10 * t, so territory 4 has 40 armies
            // by default.
            s->territories[t].armies = t <= static_cast<int>(armies.size()) ? armies[t - 1] : 10 * t;
        }
        // Player 2 in the middle of a turn: a scenario keeps the player but starts at the
        // beginning of round 1.
        s->state.currentPlayer = 2;
        s->state.gamePhase = GamePhase::SelectAttacker;
        s->state.mapSource = MapSource::MapFile;
        setText(s->state.mapPath, kMapPath);
        s->settings.rules.attackScoring = scoring;
        s->settings.rules.bonusArmiesMode = BonusEscalating10;
        const std::string path = (folder / name).string();
        testing::writeBytes(path, encodeSavedGame(*s, s->palette));
        return path;
    }

    void answerScenario(const std::string& savedPath, const std::string& title)
    {
        ports.choose(savedPath);
        ports.titleAnswers.push_back({title, title + " text"});
    }

    // Creates the campaign with the given saved games as its scenarios.
    void createWith(const std::vector<std::string>& saves)
    {
        ports.choose(campaignPath);
        // Two title boxes come up in this order: name and description of the campaign, then its
        // creator and the text for the winner.
        ports.titleAnswers.push_back({"Conquest", "Three battles"});
        ports.titleAnswers.push_back({"Ana", "You won it all"});
        for (size_t i = 0; i < saves.size(); ++i) {
            // Each scenario is preceded by a yes, and the final no ends the adding; three saved
            // games therefore mean four questions.
            ports.yesNoAnswers.push_back(true);
            answerScenario(saves[i], std::string("S").append(std::to_string(i + 1)));
        }
        ports.yesNoAnswers.push_back(false);
        // ASSERT_EQ leaves only this helper when it fails, and the calling test goes on.
        ASSERT_EQ(createCampaign(*g, campaign, image, loader, ports, ports), 1);
    }

    bool hasMessage(const std::string& text, const std::string& caption) const
    {
        // Searches the whole log, since creating a campaign gives several messages and lastText
        // shows just the newest.
        for (const auto& m : ports.messages)
            if (m.text == text && m.caption == caption) return true;
        return false;
    }

    // What endGame does before it continues a campaign.
    void endTheGame()
    {
        // With the counts at 0 and the image gone, the board and picture of the next scenario must
        // have been loaded again.
        g->flags.noGame = 1;
        g->territoryCount = 0;
        g->continentCount = 0;
        destroyMapImage(image);
    }
};

TEST_F(CampaignPlay, ThreeScenariosThroughALossTwoWinsCompletionAndARestart)
{
    createWith({savedGame("a.sav", 2, 1, ScoringDice), savedGame("b.sav", 3, 1, ScoringEvenChances),
                savedGame("c.sav", 4, 1, ScoringPureLogic)});
    EXPECT_TRUE(hasMessage("Campaign Created", campaignPath));
    EXPECT_TRUE(hasMessage("Saved Game Loaded", (folder / "a.sav").string()));
    EXPECT_TRUE(hasMessage(kMapPath, "Referenced map loaded"));
    EXPECT_TRUE(hasMessage("Campaign has 3 scenario(s)", "Conquest"));
    EXPECT_EQ(ports.titleBoxes,
              (std::vector<TitleBoxMode>{TitleBoxMode::Campaign, TitleBoxMode::Winner, TitleBoxMode::Scenario,
                                         TitleBoxMode::Scenario, TitleBoxMode::Scenario}));
    EXPECT_EQ(ports.questions.size(), 4u);
    EXPECT_EQ(ports.questions[0], campaignPath + ": Add a scenario to this campaign?");
    EXPECT_TRUE(image.empty()) << "the map image is freed after adding";

    // With 0 playCampaign asks for a campaign file; with 1 it goes on with the one that campaign
    // already names.
    const auto playNext = [&](int continuing) {
        return playCampaign(*g, campaign, image, continuing, ports, ports);
    };

    ports.choose(campaignPath);
    ASSERT_EQ(playNext(0), LoadOutcome::Loaded);
    EXPECT_EQ(ports.dialogs.back().title, "Select a Campaign to Load");
    EXPECT_EQ(textOf(g->map.mapTitle), "Scenario: 1");
    EXPECT_EQ(g->settings.rules.attackScoring, ScoringDice);
    EXPECT_EQ(g->state.gamePhase, GamePhase::RoundStart);
    EXPECT_EQ(g->state.roundNumber, 1);
    EXPECT_EQ(g->state.currentPlayer, 2);
    EXPECT_EQ(g->flags.startingPlayer, 2);
    // The saved game used BonusEscalating10, whose multiplier starts at 2; with BonusEscalating5
    // it starts at 1.
    EXPECT_EQ(g->state.bonusMultiplier, 2);
    EXPECT_EQ(g->state.campaignActive, 1);
    EXPECT_EQ(g->settings.start.settingsLocked, 1);
    EXPECT_EQ(g->settings.start.campaignScenarioStarted, 1);
    EXPECT_EQ(g->flags.noGame, 0);
    EXPECT_EQ(g->flags.busy, 0);
    EXPECT_EQ(g->playerRecords[1].exchangesWon, 0);
    EXPECT_EQ(g->territoryCount, kT);
    EXPECT_EQ(g->territories[4].armies, 40);
    EXPECT_EQ(g->territories[4].owner, 2);
    EXPECT_EQ(g->territories[4].continent, 2);
    EXPECT_EQ(g->startSnapshot[4].armies, 40);
    EXPECT_EQ(image.mapWidth, 60);
    // x = 33 and y = 7 lie in band 4, which covers x from 32 to 39.
    EXPECT_EQ(image.pixel(8 * 4 + 1, 7), territorySlot(4));
    EXPECT_EQ(textOf(g->map.mapDescription), "Six bands");
    ASSERT_EQ(ports.informationShown.size(), 1u);
    EXPECT_EQ(ports.informationShown[0].scenarioNumber, 1);
    EXPECT_EQ(ports.informationShown[0].scenarioCount, 3);
    EXPECT_EQ(ports.informationShown[0].creator, "Ana");
    EXPECT_EQ(ports.informationShown[0].scenarioTitle, "S1");

    // A loss: the same scenario again.
    endTheGame();
    // No advanceCampaign came in between, so the current scenario in the file has not moved.
    ASSERT_EQ(playNext(1), LoadOutcome::Loaded);
    EXPECT_EQ(textOf(g->map.mapTitle), "Scenario: 1");

    // Two wins.
    ASSERT_EQ(advanceCampaign(campaign, ports), 1);
    endTheGame();
    ASSERT_EQ(playNext(1), LoadOutcome::Loaded);
    EXPECT_EQ(textOf(g->map.mapTitle), "Scenario: 2");
    EXPECT_EQ(g->settings.rules.attackScoring, ScoringEvenChances);
    ASSERT_EQ(advanceCampaign(campaign, ports), 1);
    endTheGame();
    ASSERT_EQ(playNext(1), LoadOutcome::Loaded);
    EXPECT_EQ(textOf(g->map.mapTitle), "Scenario: 3");
    EXPECT_EQ(g->settings.rules.attackScoring, ScoringPureLogic);

    // The last win completes the campaign; declining the restart ends it.
    ASSERT_EQ(advanceCampaign(campaign, ports), 1);
    // Byte 102 holds the zero-based number of the current scenario. After the third win it equals
    // the count of 3, so no scenario is left and the campaign is complete.
    EXPECT_EQ(fileBytes(campaignPath)[102], 3);
    endTheGame();
    // No answer is queued for the restart question, and that counts as a no.
    EXPECT_EQ(playNext(1), LoadOutcome::Failed);
    EXPECT_EQ(ports.lastText(), "You won it all");
    EXPECT_EQ(ports.lastCaption(), "Campaign Completed");
    EXPECT_EQ(ports.questions.back(), campaignPath + ": Do you want to restart this campaign?");
    EXPECT_EQ(g->state.campaignActive, 0);

    // Loaded again and restarted, it begins with the first scenario.
    ports.choose(campaignPath);
    ports.yesNoAnswers.push_back(true);
    ASSERT_EQ(playNext(0), LoadOutcome::Loaded);
    EXPECT_EQ(textOf(g->map.mapTitle), "Scenario: 1");
    EXPECT_EQ(fileBytes(campaignPath)[102], 0);
}

TEST_F(CampaignPlay, ScenariosNeedTwoPlayersAndExactlyOneHuman)
{
    createWith({});
    // Lets the count below prove that the two refusals give one message each.
    const size_t before = ports.messages.size();
    for (auto [name, active, humans, text] :
         {std::tuple{"two-humans.sav", 3, 2, "Scenarios must have only one human player"},
          std::tuple{"alone.sav", 1, 1,
                     "Selected game does not have enough players to qualify as a scenario"}}) {
        ports.choose(savedGame(name, active, humans, 0));
        EXPECT_EQ(addScenario(*g, campaign, image, loader, ports, ports), 0);
        EXPECT_EQ(ports.lastText(), text);
        EXPECT_EQ(ports.lastCaption(), "Unable to add Scenario to Campaign");
        EXPECT_EQ(ports.messages.back().icon, MessageIcon::Stop);
    }
    EXPECT_EQ(ports.messages.size(), before + 2);
    EXPECT_EQ(fileBytes(campaignPath)[101], 0);
}

TEST_F(CampaignPlay, ArmiesAreStoredBetween1And65000)
{
    // 70000 is over the upper limit, and 0 and -5 are under the lower one; 65000 and 1 stand right
    // on the limits and must stay.
    createWith({savedGame("armies.sav", 2, 1, 0, {70000, 0, -5, 65000, 1, 3})});
    ports.choose(campaignPath);
    ASSERT_EQ(playCampaign(*g, campaign, image, 0, ports, ports), LoadOutcome::Loaded);
    const int32_t expected[] = {65000, 1, 1, 65000, 1, 3};
    for (int t = 1; t <= kT; ++t) EXPECT_EQ(g->territories[t].armies, expected[t - 1]) << t;
}

// A scenario whose territories belong to a player who does not take part
// cannot start: it is refused with the reason, the game in memory untouched.
TEST_F(CampaignPlay, AScenarioThatCannotBePlayedIsRefusedWithItsReason)
{
    const std::string save = savedGame("sits-out.sav", 3, 1, 0);
    auto bytes = fileBytes(save);
    // Behind a 12-byte header the saved game holds player records of 8128 bytes, player 1 first,
    // so player 3 has two before it; 28 is the offset of status in a record. The file is patched
    // because savedGame itself gives territories to active players only.
    testing::putInt32At(bytes, 12 + 2 * 8128 + 28, StatusInactive);  // player 3, who holds territory 3
    testing::writeBytes(save, bytes);
    createWith({save});
    // A marker value: 55 survives only if the refusal comes before the round number in the Game is
    // replaced.
    g->state.roundNumber = 55;
    ports.choose(campaignPath);
    EXPECT_EQ(playCampaign(*g, campaign, image, 0, ports, ports), LoadOutcome::Failed);
    EXPECT_EQ(ports.lastText(),
              "Scenario 1 of the campaign '" + campaignPath +
                  "' cannot be played: territory 3 belongs to player 3, who does not take part.");
    EXPECT_EQ(ports.lastCaption(), "Unable to Load Campaign");
    EXPECT_EQ(g->state.roundNumber, 55);
}

TEST_F(CampaignPlay, The251stScenarioIsAddedAndThe252ndRefused)
{
    const std::string save = savedGame("s.sav", 2, 1, 0);
    createWith({save});
    // Make the file claim 250 scenarios, all but the last empty.
    auto bytes = fileBytes(campaignPath);
    // Byte 101 holds the scenario count, and a table of int32 offsets starts at 104, with one
    // entry more than there are scenarios to mark the end of the last. Entries 0 to 249 all point
    // to 1656, the start of the first record, so scenarios 1 to 249 have length 0 and number 250
    // spans the one real record.
    bytes[101] = 250;
    for (int i = 0; i < 250; ++i) testing::putInt32At(bytes, 104 + 4 * i, 1656);
    testing::putInt32At(bytes, 104 + 4 * 250, static_cast<int32_t>(bytes.size()));
    testing::writeBytes(campaignPath, bytes);

    answerScenario(save, "251");
    ASSERT_EQ(addScenario(*g, campaign, image, loader, ports, ports), 1);
    EXPECT_EQ(ports.lastText(), "Campaign has 251 scenario(s)");
    EXPECT_EQ(fileBytes(campaignPath)[101], 251);

    answerScenario(save, "252");
    EXPECT_EQ(addScenario(*g, campaign, image, loader, ports, ports), 0);
    EXPECT_EQ(ports.lastText(), "Campaign contains maximum number of scenarios");
    EXPECT_EQ(ports.lastCaption(), save);
    EXPECT_EQ(fileBytes(campaignPath)[101], 251);
}

TEST_F(CampaignPlay, ACampaignWithoutScenariosCannotBePlayed)
{
    createWith({});
    ports.choose(campaignPath);
    EXPECT_EQ(playCampaign(*g, campaign, image, 0, ports, ports), LoadOutcome::Failed);
    EXPECT_EQ(ports.lastText(), "Campaign contains no scenarios");
    EXPECT_EQ(ports.lastCaption(), campaignPath);
}

TEST_F(CampaignPlay, DamagedScenariosAreRefusedWithTheirMessages)
{
    createWith({savedGame("a.sav", 2, 1, 0)});
    const auto good = fileBytes(campaignPath);
    const size_t record = 1656;
    const size_t end = static_cast<size_t>(testing::int32At(good, 104 + 4));

    auto tooLarge = good;
    testing::putInt32At(tooLarge, record + 1636, 201);
    testing::writeBytes(campaignPath, tooLarge);
    // Set to a number other than 0 so that the reset shows: this refusal leaves the board empty
    // instead of keeping the game in memory.
    g->territoryCount = 5;
    EXPECT_EQ(playCampaign(*g, campaign, image, 1, ports, ports), LoadOutcome::Failed);
    EXPECT_EQ(ports.lastText(), "This Map requires a later version of Orvantis");
    EXPECT_EQ(ports.lastCaption(), "Incorrect Orvantis Version");
    EXPECT_EQ(g->territoryCount, 0);

    auto noMark = good;
    // The mark sits 257 bytes before the end of the record, with 256 bytes behind it.
    noMark[end - 257] = 0;
    testing::writeBytes(campaignPath, noMark);
    EXPECT_EQ(playCampaign(*g, campaign, image, 1, ports, ports), LoadOutcome::Failed);
    EXPECT_EQ(ports.lastText(), "Campaign failed error check");
    EXPECT_EQ(ports.lastCaption(), "Bad file");

    const size_t count = ports.messages.size();
    // Each row spoils one byte. The first three are refused without a message; 200 in byte 102 is
    // beyond the single scenario and is taken for a completed campaign, which gives the one
    // message counted below. The status is that of player 1: the player array at 420 begins with
    // slot 0, hence the added 128.
    for (auto damage : {std::pair<size_t, uint8_t>{record, 8},                   // tag
                        std::pair<size_t, uint8_t>{record + 1652, 9},            // first player
                        std::pair<size_t, uint8_t>{record + 420 + 128 + 28, 7},  // a status
                        std::pair<size_t, uint8_t>{102, 200}}) {                 // current past the offsets
        auto bad = good;
        bad[damage.first] = damage.second;
        testing::writeBytes(campaignPath, bad);
        EXPECT_EQ(playCampaign(*g, campaign, image, 1, ports, ports), LoadOutcome::Failed) << damage.first;
    }
    EXPECT_EQ(ports.messages.size(), count + 1) << "only the completed campaign speaks";

    auto cut = good;
    cut.resize(end - 1);
    testing::writeBytes(campaignPath, cut);
    EXPECT_EQ(playCampaign(*g, campaign, image, 1, ports, ports), LoadOutcome::Failed)
        << "offset past the file";

    auto format = good;
    format[20] = 1;
    testing::writeBytes(campaignPath, format);
    EXPECT_EQ(playCampaign(*g, campaign, image, 1, ports, ports), LoadOutcome::Failed);
    EXPECT_EQ(ports.lastText(), campaignPath);
    EXPECT_EQ(ports.lastCaption(), "Unable to use this file format");
    answerScenario((folder / "a.sav").string(), "x");
    EXPECT_EQ(addScenario(*g, campaign, image, loader, ports, ports), 0);
    EXPECT_EQ(ports.lastCaption(), "Unable to this file format");
}

// A scenario's odd values are brought into their ranges both when it is made
// from a saved game and when it is played.
TEST_F(CampaignPlay, OddValuesOfAScenarioAreBroughtIntoTheirRanges)
{
    const std::string saved = savedGame("odd.sav", 2, 1, 0);
    auto bytes = fileBytes(saved);
    // The saved game starts with player 1, so player 2 is one record in. The campaign record
    // further down starts with slot 0 and has player 2 two records in.
    testing::putInt32At(bytes, 12 + 8128 + 36, INT32_MAX);  // player 2's intelligence
    // The rule block comes after 8 bytes for each territory, and the cap is at offset 16 in it.
    testing::putInt32At(bytes, 65672 + 8 * kT + 16, 0);     // the computers' army cap
    testing::writeBytes(saved, bytes);
    createWith({saved});
    ports.choose(campaignPath);
    ASSERT_EQ(playCampaign(*g, campaign, image, 0, ports, ports), LoadOutcome::Loaded);
    // Clamped from both sides: INT32_MAX comes down to 10 here, and -5 goes up to 0 below.
    EXPECT_EQ(g->playerRecords[2].intelligence, 10);
    EXPECT_EQ(g->settings.rules.maxArmiesPerTerritory, 1);

    auto file = fileBytes(campaignPath);
    const size_t record = 1656;
    testing::putInt32At(file, record + 420 + 2 * 128 + 36, -5);  // player 2's intelligence
    testing::putInt32At(file, record + 300 + 4, INT32_MAX);      // maxStartingArmies
    // An unknown mode is not clamped to a neighbouring number but falls back to BonusEscalating5,
    // and the multiplier follows with 1.
    testing::putInt32At(file, record + 340 + 24, 77);            // bonusArmiesMode
    testing::writeBytes(campaignPath, file);
    ASSERT_EQ(playCampaign(*g, campaign, image, 1, ports, ports), LoadOutcome::Loaded);
    EXPECT_EQ(g->playerRecords[2].intelligence, 0);
    EXPECT_EQ(g->settings.start.maxStartingArmies, 8);
    EXPECT_EQ(g->settings.rules.bonusArmiesMode, BonusEscalating5);
    EXPECT_EQ(g->state.bonusMultiplier, 1);
}

TEST_F(CampaignPlay, NothingIsWrittenWhenTheTextsAreCancelledOrTheMapIsMissing)
{
    ports.choose(campaignPath);
    // An empty second text counts as a cancelled box, and that must be noticed before the file is
    // created.
    ports.titleAnswers.push_back({"Conquest", ""});
    EXPECT_EQ(createCampaign(*g, campaign, image, loader, ports, ports), 0);
    EXPECT_FALSE(std::filesystem::exists(campaignPath));

    createWith({});
    const auto before = fileBytes(campaignPath);
    ports.choose(savedGame("a.sav", 2, 1, 0));
    EXPECT_EQ(addScenario(*g, campaign, image, loader, ports, ports), 0) << "scenario texts cancelled";
    EXPECT_EQ(fileBytes(campaignPath), before);

    auto s = std::make_unique<Game>();
    ASSERT_EQ(readSavedGameFile(*s, (folder / "a.sav").string(), ports), LoadOutcome::Loaded);
    setText(s->state.mapPath, "maps/gone.map");
    const std::string gone = (folder / "gone.sav").string();
    testing::writeBytes(gone, encodeSavedGame(*s, s->palette));
    answerScenario(gone, "x");
    EXPECT_EQ(addScenario(*g, campaign, image, loader, ports, ports), 0);
    EXPECT_EQ(ports.lastText(), "Unable to load map: 'maps/gone.map'");
    EXPECT_EQ(ports.lastCaption(), "File Open error");
    EXPECT_EQ(g->display.screenMode, ScreenMode::Title);
    EXPECT_EQ(fileBytes(campaignPath), before);
}

TEST_F(CampaignPlay, CampaignsAreNotEditedDuringAGame)
{
    g->flags.noGame = 0;
    EXPECT_EQ(createCampaign(*g, campaign, image, loader, ports, ports), 0);
    EXPECT_EQ(ports.lastText(), "Please end the current game first");
    EXPECT_EQ(ports.lastCaption(), "Exit Game");
    EXPECT_EQ(addScenario(*g, campaign, image, loader, ports, ports), 0);
    EXPECT_EQ(ports.lastText(), "Please exit the current game before you edit a campaign");
    EXPECT_TRUE(ports.dialogs.empty());
}

TEST_F(CampaignPlay, FailedWritesLeaveTheCampaignFileIntact)
{
    const std::string save = savedGame("a.sav", 2, 1, 0);
    createWith({save});
    const auto before = fileBytes(campaignPath);

    answerScenario(save, "again");
    // 2000 bytes reach past the header and offset table into the first record at 1656, so the
    // write breaks off in the middle of the new content.
    EXPECT_EQ(addScenario(*g, campaign, image, loader, ports, ports, testing::DiskFullAfter{2000}), 0);
    EXPECT_EQ(fileBytes(campaignPath), before);
    EXPECT_EQ(ports.lastText(), shortWriteText(campaignPath, true));
    EXPECT_EQ(ports.lastCaption(), "Unable to modify campaign file");

    // 100 bytes run out before byte 102, which holds the progress being changed.
    EXPECT_EQ(advanceCampaign(campaign, ports, testing::DiskFullAfter{100}), 0);
    EXPECT_EQ(fileBytes(campaignPath), before);
    EXPECT_EQ(ports.lastCaption(), "Increment Scenario Write Error");

    Campaign elsewhere{(folder / "none.cmp").string(), {}, {}};
    EXPECT_EQ(advanceCampaign(elsewhere, ports), 0);
    EXPECT_EQ(ports.lastText(), "Unable to open file '" + elsewhere.path + "'");
    EXPECT_EQ(ports.lastCaption(), "Increment Scenario Read Error");

    ports.choose((folder / "none.cmp").string());
    EXPECT_EQ(playCampaign(*g, campaign, image, 0, ports, ports), LoadOutcome::Failed);
    EXPECT_EQ(ports.lastCaption(), "Unable to Load Campaign");

    // No answer in the queue: the dialog is cancelled, quietly, back to the title screen.
    const size_t shown = ports.messages.size();
    g->display.screenMode = ScreenMode::Map;
    EXPECT_EQ(playCampaign(*g, campaign, image, 0, ports, ports), LoadOutcome::Cancelled);
    EXPECT_EQ(g->display.screenMode, ScreenMode::Title);
    EXPECT_EQ(ports.messages.size(), shown);
}

}  // namespace
}  // namespace orv
