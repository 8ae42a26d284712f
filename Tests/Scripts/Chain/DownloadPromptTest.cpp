// The size prompt before a large base download off a local-area network. The
// CDN's manifest claims the sizes (the real files are small), so the threshold
// is met without moving 100 MiB; a download of claimed sizes then fails its
// checks, which shows where it ran.

#include <gtest/gtest.h>

#include "Scripts/Base/HotfixWindow.h"
#include "Tests/Scripts/Chain/ChainWorld.h"

using namespace ChainTest;

namespace {

constexpr std::int64_t Threshold = 104'857'600;

// The base package on the CDN then lacks exactly `total` bytes (two files).
void ClaimMissingBytes(ChainWorld& world, std::int64_t total) {
    const auto common = static_cast<std::int64_t>(world.CdnBase().at("Assets/Res/Data/Common.bin").size());
    world.PublishBaseWithClaimedSizes({{"Assets/Res/Data/Extra.bin", total - common}});
}

ChainOptions OnNetwork(std::string reachability) {
    ChainOptions options;
    options.reachability = std::move(reachability);
    return options;
}

}  // namespace

TEST(DownloadPrompt, AsksOnlyAboveTheThresholdAndOffALocalAreaNetwork) {
    const struct {
        std::int64_t total;
        const char* reachability;
        bool prompts;
    } cases[] = {
        {Threshold, "carrier", false},
        {Threshold + 1, "carrier", true},
        {Threshold + 1, "none", true},
        {Threshold + 1, "lan", false},
    };
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.total) + " on " + c.reachability;
        ChainWorld world(OnNetwork(c.reachability));
        ClaimMissingBytes(world, c.total);
        world.Start();
        ASSERT_TRUE(world.RunUntilDialog()) << label;
        ASSERT_FALSE(world.Dialogs().empty()) << label;
        if (c.prompts) {
            EXPECT_EQ(world.DialogTitle(), Text("1427")) << label;
            EXPECT_EQ(world.DialogDescription(), "Download 100.00MB now?") << label;
            EXPECT_EQ(world.VisibleButtons(), (std::vector<std::string>{"Download", "Cancel"})) << label;
            EXPECT_EQ(world.Progress().back(), (ProgressStep{0.95f, Text("Common/Hotfix/ResourceCheck")})) << label;
        } else {
            // The download began at once (and failed the size check): no prompt came first.
            EXPECT_EQ(world.Dialogs().front().title, Text("1425")) << label;
            EXPECT_EQ(world.Progress().back(), (ProgressStep{0.0f, Text("Common/Hotfix/DownloadFail")})) << label;
        }
    }
}

TEST(DownloadPrompt, CancelEndsTheBasePathAtTheCheckWithoutFetching) {
    ChainWorld world(OnNetwork("carrier"));
    ClaimMissingBytes(world, Threshold + 1);
    world.Start();
    ASSERT_TRUE(world.RunUntilDialog());
    world.Click("Cancel");
    EXPECT_FALSE(world.DialogVisible());
    world.RunFrames(200);

    EXPECT_FALSE(world.DialogVisible());
    EXPECT_EQ(world.Progress().back(), (ProgressStep{0.95f, Text("Common/Hotfix/ResourceCheck")}));
    EXPECT_EQ(world.BundleRequests(world.CdnBase().at("Assets/Res/Data/Extra.bin")), 0);
    EXPECT_FALSE(world.GameSceneLoaded());
}

TEST(DownloadPrompt, DownloadRunsTheBaseDownloadOnTheWindowUntilALaterDialogStopsIt) {
    ChainWorld world(OnNetwork("carrier"));
    ClaimMissingBytes(world, Threshold + 1);
    world.Start();
    ASSERT_TRUE(world.RunUntilDialog());
    ASSERT_EQ(world.DialogTitle(), Text("1427"));
    // The prompt stops nothing: the driver may still wait for the hotfix package.
    const int before = world.Window().RunningRoutineCount();

    world.Click("Download");
    EXPECT_FALSE(world.DialogVisible());
    EXPECT_EQ(world.Window().RunningRoutineCount(), before + 1);  // the base download
    ASSERT_TRUE(world.RunUntilDialog());
    EXPECT_GT(world.BundleRequests(world.CdnBase().at("Assets/Res/Data/Extra.bin")), 0);
    EXPECT_EQ(world.Progress().back(), (ProgressStep{0.0f, Text("Common/Hotfix/DownloadFail")}));
    EXPECT_EQ(world.DialogTitle(), Text("1425"));
    EXPECT_EQ(world.Window().RunningRoutineCount(), 0);
}
