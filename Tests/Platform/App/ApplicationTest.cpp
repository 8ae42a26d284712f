#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Platform/App/Application.h"
#include "Platform/App/ReachabilityProbe.h"
#include "Platform/Engine/Log.h"
#include "Tests/Support/ScratchFolder.h"

using namespace Platform::App;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using TestSupport::ScratchFolder;
namespace fs = std::filesystem;

namespace {

// Puts the process-wide environment back the way other tests expect it.
class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application::WaitForUrlOpeners();
        Application::ResetProfile();
        Application::SetUrlOpenerProgram(std::nullopt);
        Application::ClearOpenedUrls();
        Application::SetNetworkInterfacesRoot(ReachabilityProbe::SystemRoot);
    }
};

// One interface folder of a fake /sys/class/net: an Ethernet link that is up,
// unless told otherwise.
struct FakeInterface {
    explicit FakeInterface(std::string interfaceName) : name(std::move(interfaceName)) {}
    FakeInterface& State(std::string value) { return operstate = std::move(value), *this; }
    FakeInterface& Type(std::string value) { return type = std::move(value), *this; }
    FakeInterface& Carrier(std::string value) { return carrier = std::move(value), *this; }
    FakeInterface& With(std::string entry) { return extraEntry = std::move(entry), *this; }
    FakeInterface& DevType(std::string value) { return devtype = std::move(value), *this; }

    std::string name;
    std::string operstate = "up";
    std::string type = "1";
    std::string carrier = "1";
    std::string extraEntry;  // "wireless", "phy80211" or ""
    std::string devtype;     // DEVTYPE in uevent, or ""
};

void MakeInterface(const fs::path& root, const FakeInterface& i) {
    const fs::path folder = root / i.name;
    ScratchFolder::WriteText(folder / "operstate", i.operstate + "\n");
    ScratchFolder::WriteText(folder / "type", i.type + "\n");
    ScratchFolder::WriteText(folder / "carrier", i.carrier + "\n");
    ScratchFolder::WriteText(folder / "uevent", "INTERFACE=" + i.name + "\n" +
                                                    (i.devtype.empty() ? "" : "DEVTYPE=" + i.devtype + "\n"));
    if (!i.extraEntry.empty()) fs::create_directories(folder / i.extraEntry);
}

}  // namespace

TEST_F(ApplicationTest, FacadeReportsTheCurrentProfile) {
    DeviceProfile profile = DeviceProfile::Defaults();
    profile.persistentDataPath = "/data/persistent";
    profile.streamingAssetsPath = "/data/shipped";
    profile.temporaryCachePath = "/data/cache";
    profile.resourcesPath = "/data/resources";
    profile.productName = "MusicGame";
    profile.version = "1.4.0";
    profile.platform = RuntimePlatform::IPhonePlayer;
    profile.deviceUniqueIdentifier = "device-1";
    profile.screenWidth = 640;
    profile.screenHeight = 480;
    profile.decimalSeparator = ',';
    Application::SetProfile(profile);

    EXPECT_EQ(Application::Profile(), profile);
    EXPECT_EQ(Application::persistentDataPath(), "/data/persistent");
    EXPECT_EQ(Application::streamingAssetsPath(), "/data/shipped");
    EXPECT_EQ(Application::temporaryCachePath(), "/data/cache");
    EXPECT_EQ(Application::resourcesPath(), "/data/resources");
    EXPECT_EQ(Application::productName(), "MusicGame");
    EXPECT_EQ(Application::version(), "1.4.0");
    EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::deviceUniqueIdentifier(), "device-1");
    EXPECT_EQ(Application::screenWidth(), 640);
    EXPECT_EQ(Application::screenHeight(), 480);
    EXPECT_EQ(Application::decimalSeparator(), ',');

    Application::ResetProfile();
    EXPECT_EQ(Application::Profile(), DeviceProfile::Defaults());
}

TEST(ReachabilityProbe, ReadsTheKindFromTheNetworkInterfaces) {
    using enum NetworkReachability;
    const FakeInterface loopback = FakeInterface("lo").State("unknown").Type("772");
    const struct {
        const char* name;
        std::vector<FakeInterface> interfaces;
        NetworkReachability expected;
    } cases[] = {
        {"no interfaces", {}, NotReachable},
        {"loopback only", {loopback}, NotReachable},
        {"wired up", {loopback, FakeInterface("eth0")}, ReachableViaLocalAreaNetwork},
        {"wired down", {loopback, FakeInterface("eth0").State("down").Carrier("0")}, NotReachable},
        {"wireless up", {FakeInterface("wlan0").With("wireless")}, ReachableViaLocalAreaNetwork},
        {"wireless by phy", {FakeInterface("wlp2s0").With("phy80211")}, ReachableViaLocalAreaNetwork},
        {"wireless dormant", {FakeInterface("wlan0").State("dormant").With("wireless")}, NotReachable},
        {"wwan by name", {FakeInterface("wwan0")}, ReachableViaCarrierDataNetwork},
        {"ppp modem", {FakeInterface("ppp0").State("unknown").Type("512")}, ReachableViaCarrierDataNetwork},
        {"ethernet-framed modem by devtype", {FakeInterface("usb0").State("unknown").DevType("wwan")},
         ReachableViaCarrierDataNetwork},
        {"modem without carrier", {FakeInterface("wwan0").State("unknown").Carrier("0")}, NotReachable},
        {"wifi beats carrier", {FakeInterface("wwan0"), FakeInterface("wlan0").With("wireless")},
         ReachableViaLocalAreaNetwork},
        {"tunnel alone", {FakeInterface("tun0").State("unknown").Type("65534")}, NotReachable},
        {"unreadable attributes", {FakeInterface("eth9").State("").Type("")}, NotReachable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder root;
        for (const FakeInterface& i : c.interfaces) MakeInterface(root.Path(), i);
        ScratchFolder::WriteText(root / "bonding_masters", "\n");  // a plain file, as in the real tree
        EXPECT_EQ(ReachabilityProbe::Read(root.Path()), c.expected);
    }
    EXPECT_EQ(ReachabilityProbe::Read("/nonexistent/sys/class/net"), NotReachable);
}

TEST_F(ApplicationTest, ReachabilityIsFixedByTheProfileOrReadAfreshForAuto) {
    ScratchFolder root;
    Application::SetNetworkInterfacesRoot(root.Path());
    DeviceProfile profile = DeviceProfile::Defaults();
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    MakeInterface(root.Path(), FakeInterface("wwan0"));
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

    const std::pair<ReachabilitySetting, NetworkReachability> fixed[] = {
        {ReachabilitySetting::None, NetworkReachability::NotReachable},
        {ReachabilitySetting::Carrier, NetworkReachability::ReachableViaCarrierDataNetwork},
        {ReachabilitySetting::Lan, NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& [setting, expected] : fixed) {
        profile.reachability = setting;
        Application::SetProfile(profile);
        EXPECT_EQ(Application::internetReachability(), expected);
    }
    EXPECT_EQ(NetworkReachabilityName(NetworkReachability::ReachableViaLocalAreaNetwork),
              "ReachableViaLocalAreaNetwork");
    EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaCarrierDataNetwork), 1);
}

TEST_F(ApplicationTest, OpenUrlRefusesEverythingButHttpAndHttps) {
    LogCapture log;
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "mailto:a@b.c",
                             "http:/example.com",  "https://",            "",                  "-h",
                             "example.com",        "https://a\nb",        "http://a\x7f"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(Application::OpenURL(url));
    }
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), std::size(refused));
    EXPECT_FALSE(log.Contains("a\nb")) << "a refused address must not forge log lines";

    EXPECT_TRUE(Application::OpenURL("https://store.example/app?id=1&ref=2"));
    EXPECT_TRUE(Application::OpenURL("HTTP://Store.Example"));
    EXPECT_EQ(Application::OpenedUrls(),
              (std::vector<std::string>{"https://store.example/app?id=1&ref=2", "HTTP://Store.Example"}));
}

TEST_F(ApplicationTest, OpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
    ScratchFolder scratch;
    const fs::path opener = scratch / "opener.sh";
    const fs::path received = scratch / "received.txt";
    ScratchFolder::WriteText(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + received.string() + "'\n");
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
    Application::SetUrlOpenerProgram(opener.string());

    const fs::path injected = scratch / "injected";
    const std::string url = "https://example.com/?q=$(touch " + injected.string() + ");`touch " + injected.string() +
                            "`|cat&x='y\"z' *";
    EXPECT_TRUE(Application::OpenURL(url));
    Application::WaitForUrlOpeners();

    EXPECT_EQ(ScratchFolder::ReadText(received), "1|" + url);
    EXPECT_FALSE(fs::exists(injected));
    EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{url});
}

TEST_F(ApplicationTest, AFailingSpawnIsLoggedAndTheAddressStillRecorded) {
    LogCapture log;
    Application::SetUrlOpenerProgram("/nonexistent/opener");
    EXPECT_TRUE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/opener"));
    EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{"https://example.com"});
}
