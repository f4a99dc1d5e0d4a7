// The two campaigns we ship, played through from their files: every
// scenario starts as the campaign loader starts it, and a win moves on to
// the next until the winner's message.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "model/text_field.h"
#include "persistence/campaign.h"
#include "persistence/defaults.h"
#include "persistence/recording_ports.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

struct ShippedCampaign {
    const char* file;
    int scenarios;
    int territories;  // of the map every scenario is played on
};

// Lets the test framework print the file name for a failing case instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const ShippedCampaign& c)
{
    return os << c.file;
}

class ShippedCampaigns : public ::testing::TestWithParam<ShippedCampaign> {};

// No turns are played: advanceCampaign stands in for the win, and the next playCampaign call must
// then load the following scenario. The same game, campaign and ports serve the whole run, so the
// lists in ports keep growing from one scenario to the next.
TEST_P(ShippedCampaigns, PlayScenarioAfterScenarioToTheWinnersMessage)
{
    const ShippedCampaign& c = GetParam();
    const fs::path copy = testing::freshFolder("shipped") / c.file;
    // Playing on a copy keeps anything the run writes away from the shipped file. copy_file fails
    // if the target exists, hence the fresh folder.
    fs::copy_file(fs::path(ORVANTIS_SOURCE_DIR) / "resources/campaigns" / c.file, copy);

    auto g = std::make_unique<Game>();
    applyDefaults(*g);
    applyDefaultPalette(*g);
    Campaign campaign;
    campaign.path = copy.string();
    MapImage image;
    testing::RecordingPorts ports;
    std::set<std::string> titles;
    int previousOpponents = 0;
    for (int n = 1; n <= c.scenarios; ++n) {
        SCOPED_TRACE("scenario " + std::to_string(n));
        ASSERT_EQ(playCampaign(*g, campaign, image, 1, ports, ports), LoadOutcome::Loaded)
            << ports.lastCaption() << ports.lastText();
        // One information screen per load: after n loads there must be n, which also makes back()
        // below valid.
        ASSERT_EQ(ports.informationShown.size(), static_cast<size_t>(n));
        const CampaignInformation& info = ports.informationShown.back();
        EXPECT_EQ(info.scenarioNumber, n);
        EXPECT_EQ(info.scenarioCount, c.scenarios);
        EXPECT_FALSE(info.creator.empty());
        EXPECT_FALSE(info.campaignDescription.empty());
        EXPECT_FALSE(info.scenarioDescription.empty());
        // insert reports false for a title already in the set, so two scenarios with the same
        // title fail here.
        EXPECT_TRUE(titles.insert(info.scenarioTitle).second) << info.scenarioTitle;
        EXPECT_EQ(g->territoryCount, c.territories);
        EXPECT_EQ(g->state.gamePhase, GamePhase::RoundStart);

        // Counts the active players of this scenario; unused slots are skipped.
        int humans = 0, opponents = 0;
        for (int p = 1; p <= kPlayerSlots; ++p) {
            const Player& player = g->playerRecords[p];
            if (player.status != StatusActive) continue;
            (isHuman(player) ? humans : opponents) += 1;
        }
        EXPECT_EQ(humans, 1);
        // Harder as the campaign goes on: never fewer opponents than before.
        EXPECT_GE(opponents, previousOpponents);
        previousOpponents = opponents;
        for (int t = 1; t <= g->territoryCount; ++t) {
            EXPECT_NE(g->territories[t].owner, 0) << "territory " << t;
            EXPECT_GE(g->territories[t].armies, 1) << "territory " << t;
        }
        // This must succeed after the last scenario too. The end of the campaign shows only at the
        // next attempt to play.
        ASSERT_EQ(advanceCampaign(campaign, ports), 1);
    }
    // Failed is the regular outcome here, as no scenario is left to load. The message and the
    // question about a restart tell it apart from a broken file.
    EXPECT_EQ(playCampaign(*g, campaign, image, 1, ports, ports), LoadOutcome::Failed);
    EXPECT_EQ(ports.messages.back().caption, "Campaign Completed");
    EXPECT_FALSE(ports.messages.back().text.empty());
    EXPECT_EQ(ports.questions.back(), copy.string() + ": Do you want to restart this campaign?");
}

// The counts 48 and 88 are also what shipped_maps_test.cpp expects of the two built-in maps.
INSTANTIATE_TEST_SUITE_P(Content, ShippedCampaigns,
                         ::testing::Values(ShippedCampaign{"orvantis.CMP", 5, 48},
                                           ShippedCampaign{"australia.CMP", 3, 88}));

}  // namespace
}  // namespace orv
