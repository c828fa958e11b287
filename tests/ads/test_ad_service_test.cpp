// The local test-ad service on its own: loads fill after the delay in frame time (or not),
// the test ads sit where a phone shows them and take taps, and a video pauses and resumes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "ads/ad_settings.h"
#include "ads/test_ads.h"
#include "host/engine.h"
#include "platform/headless/headless_backend.h"

namespace host {
namespace {

using tobira::AdSettings;
using tobira::AdSettingsFor;
using tobira::IsAdUnitId;
using tobira::IsVideoAdId;
using tobira::LoadAdSettings;
using tobira::RegisterTestAdTypes;
using tobira::TestAdService;

// The engine creates Listener objects through the registry, which leaves no way to hand them the
// fixture's list; this pointer leads them to it. SetUp has to set it before the scene loads.
std::vector<std::string>* g_heard = nullptr;

// Lists the pause notices and the taps that reach the game.
class Listener : public Component {
 public:
  // Notices and taps go into one list, so their order relative to each other can be checked too.
  void OnApplicationPause(bool paused) override { g_heard->push_back(paused ? "pause" : "resume"); }
  void Tapped() { g_heard->push_back("game tapped"); }
};

// Built on first use and kept for the whole run, as the engine of each test is constructed from
// the same registry.
Registry& ServiceRegistry() {
  static Registry* r = [] {
    auto* reg = new Registry();
    RegisterTestAdTypes(*reg);
    reg->Register<Listener>("Listener").op("Tapped", &Listener::Tapped);
    return reg;
  }();
  return *r;
}

// Each test gets its own engine with one full-size button as the game. A tap that no ad catches
// reaches that button and is heard as "game tapped", which is how the tests tell whether an ad
// covers the game.
class TestAds : public ::testing::Test {
 protected:
  void SetUp() override {
    g_heard = &heard;
    engine.log().set_echo(false);
    auto err = engine.LoadSceneText(R"(objects:
  - name: Game
    size: [1080, 1920]
    button: [Listener.Tapped]
    components: [Listener]
)",
                                    "game.yaml", "game");
    ASSERT_FALSE(err) << *err;
  }
  TestAdService& Ads() { return TestAdService::For(engine); }
  const AdSettings& Settings() { return AdSettingsFor(TOBIRA_CONTENT_DIR); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(backend.step());
  }
  std::size_t Showing() { return Ads().Describe()["showing"].size(); }

  // The engine takes pointers to the backend and the store, so both are declared before it: they
  // are built first and destroyed after it.
  platform::HeadlessBackend backend{0.25};
  MemoryStore store;
  Engine engine{ServiceRegistry(), {&backend.audio(), &store, &backend.system()}, TOBIRA_CONTENT_DIR};
  std::vector<std::string> heard;
};

TEST_F(TestAds, ABannerShowsAtItsEdgeOnceItsLoadFills) {
  struct Case {
    AdPosition position;
    bool fill;
    // The expected place on the canvas. The bottom banner's top edge is the canvas height less the
    // banner's own height; the unfilled case never reads this value.
    Rect rect;
  } cases[] = {
      {AdPosition::Top, true, {0, 0, kCanvasWidth, TestAdService::kBannerHeight}},
      {AdPosition::Bottom,
       true,
       {0, kCanvasHeight - TestAdService::kBannerHeight, kCanvasWidth, TestAdService::kBannerHeight}},
      {AdPosition::Top, false, {}},
  };
  for (const auto& c : cases) {
    Ads().SetFill(TestAdService::Fill::Banner, c.fill);
    auto banner = Ads().CreateBanner(Settings().top.android, AdSize::SmartBanner, c.position);
    banner->LoadAd(AdRequestBuilder().Build());
    Ads().SetFill(TestAdService::Fill::Banner, !c.fill);  // later switches leave this load alone
    const std::size_t before = Showing();
    // Exactly the load time in frames: a load of 1 s at a step of 0.25 would take 4.
    Frames(static_cast<int>(Settings().load_seconds / backend.step()));
    SceneObject* view = engine.Find(c.position == AdPosition::Top ? "TestBannerTop" : "TestBannerBottom");
    // An unfilled load adds nothing to the screen, and there is no view whose place could be
    // checked.
    if (!c.fill) {
      EXPECT_EQ(Showing(), before);
      continue;
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ScreenRect(), c.rect);
    EXPECT_EQ(Showing(), before + 1);
    banner->Hide();
    EXPECT_EQ(Showing(), before);
    banner->Show();
    EXPECT_EQ(Showing(), before + 1);
    banner->Destroy();
    // Hide can be undone by Show, but Destroy cannot.
    banner->Show();
    EXPECT_EQ(Showing(), before);
  }
}

TEST_F(TestAds, TheInterstitialCoversTheGameUntilItsCloseControlIsTapped) {
  auto ad = Ads().CreateInterstitial(Settings().resume_interstitial);
  int closed = 0;
  ad->OnAdClosed([&] { ++closed; });
  // Showing before the load is ignored rather than remembered: the ad does not appear until Show
  // is called again after the load.
  ad->Show();  // not loaded yet: nothing
  EXPECT_EQ(Showing(), 0U);
  ad->LoadAd(AdRequestBuilder().AddExtra("npa", "1").Build());
  EXPECT_FALSE(ad->IsLoaded());
  Frames(static_cast<int>(Settings().load_seconds / backend.step()));
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "an interstitial shows once";
  Frames(1);

  engine.Tap(540, 960);  // on the ad, not the game
  Frames(1);
  EXPECT_TRUE(heard.empty());
  // The game's own button is missing from this list while the ad is up, so the close control is
  // the only one the player can reach.
  std::vector<std::string> controls;
  for (const auto& c : engine.ReachableControls()) controls.push_back(c.object->name());
  EXPECT_EQ(controls, std::vector<std::string>{"TestAdClose"});

  // The tap goes to the middle of the control's rectangle as laid out, so the test does not depend
  // on where the control sits.
  const Rect close = engine.Find("TestAdClose")->ScreenRect();
  engine.Tap(close.x + close.w / 2, close.y + close.h / 2);
  Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Showing(), 0U);
  // The same point as the tap the ad swallowed above; now it reaches the game.
  engine.Tap(540, 960);
  Frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"game tapped"});

  const auto& r = Ads().requests().back();
  EXPECT_EQ(r.kind, "interstitial");
  EXPECT_EQ(r.unit, Settings().resume_interstitial);
  EXPECT_EQ(r.extras, (std::map<std::string, std::string>{{"npa", "1"}}));
}

TEST_F(TestAds, AVideoPausesTheAppWhileItPlaysAndResumesItAfter) {
  Ads().StartClient(Settings().video_media_id);
  EXPECT_FALSE(Ads().CanShow(Settings().video_zone_id)) << "the client prepares its ads first";
  Frames(static_cast<int>(Settings().load_seconds / backend.step()));
  ASSERT_TRUE(Ads().CanShow(Settings().video_zone_id));
  EXPECT_FALSE(Ads().CanShow("not a zone"));
  Ads().Show(Settings().video_zone_id);
  // While a video plays, neither query offers another one; IsReady answers true again once it has
  // ended.
  EXPECT_FALSE(Ads().CanShow(Settings().video_zone_id));
  EXPECT_FALSE(Ads().IsReady());
  // The pause notice arrives with the first frame after Show, not inside the call.
  Frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"pause"});
  // With the frame above this is one frame more than the video's length, enough for the resume
  // notice to arrive.
  Frames(static_cast<int>(Settings().video_seconds / backend.step()));
  EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_FALSE(Ads().video_playing());
  EXPECT_TRUE(Ads().IsReady());
}

TEST_F(TestAds, MalformedIdsAreLoggedAndNeverFill) {
  auto banner = Ads().CreateBanner("ca-app-pub-123/456", AdSize::SmartBanner, AdPosition::Top);
  banner->LoadAd(AdRequestBuilder().Build());
  // Four frames are 1 s at this step.
  Frames(4);
  EXPECT_EQ(Showing(), 0U);
  // A bad id does not stop the banner from being created or loaded; it is named in the log and the
  // load stays unfilled.
  EXPECT_TRUE(engine.log().Contains("banner ad unit id \"ca-app-pub-123/456\" is not of the form"));
  Ads().StartClient("m123");
  EXPECT_TRUE(engine.log().Contains("video media id \"m123\" is not a letter and 32 hexadecimal digits"));
}

TEST(AdSettings, TheShippedIdsHaveTheAdNetworksFormAndBadOnesAreNamed) {
  std::string error;
  const auto s = LoadAdSettings(std::string(TOBIRA_CONTENT_DIR) + "/settings.yaml", &error);
  ASSERT_TRUE(s) << error;
  for (const auto* id : {&s->top.android, &s->top.ios, &s->bottom.android, &s->bottom.ios, &s->resume_interstitial,
                         &s->opening_interstitial})
    EXPECT_TRUE(IsAdUnitId(*id)) << *id;
  // The two interstitials are told apart by their unit ids alone, so equal ids would make them
  // indistinguishable in the request list.
  EXPECT_NE(s->resume_interstitial, s->opening_interstitial);
  EXPECT_TRUE(IsVideoAdId(s->video_media_id));
  EXPECT_TRUE(IsVideoAdId(s->video_zone_id));

  const std::string file = ::testing::TempDir() + "/ad_settings_test.yaml";
  // The bad id sits on the third line of the text, which is the 3 in the expected message.
  std::ofstream(file) << "ads:\n  banners:\n    top: {android: \"ca-app-pub-1/2\"}\n";
  EXPECT_FALSE(LoadAdSettings(file, &error));
  EXPECT_EQ(error, file +
                       ":3: ads.banners.top.android \"ca-app-pub-1/2\" is not an ad unit id "
                       "(ca-app-pub-, 16 digits, /, 10 digits)");
  std::remove(file.c_str());
  // With the file gone, the message is a different one and replaces the earlier text in `error`
  // instead of adding to it.
  EXPECT_FALSE(LoadAdSettings(file, &error));
  EXPECT_EQ(error, file + ": missing or unreadable (it holds the ad unit ids under `ads:`)");
}

}  // namespace
}  // namespace host
