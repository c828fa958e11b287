/*
 * Runs the ad components against the local test ad service and checks which ads are requested,
 * which are on screen, and what happens to the loading covers and flag 150. Start builds a new
 * engine and sets consent and the fill switches before it loads the placements, because requests
 * go out as soon as that scene is created. A test then passes time in frames, queues pause or
 * resume events or calls an operation by name, and reads the outcome through Showing, RequestsOf
 * and Active. The banner handles are static and outlive an engine, so the fixture resets them
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads/ad_settings.h"
#include "ads/banners.h"
#include "ads/interstitials.h"
#include "ads/test_ads.h"
#include "app/game_registry.h"
#include "state/flags.h"
#include "tests/support/game_fixture.h"

namespace tobira::testing {
namespace {

// All five placements in one scene, entered after the managers' scene as in the game.
constexpr const char* kPlacements = R"(objects:
  - name: NowLoading
    size: [1080, 1920]
  - name: Load1
    active: false
    size: [1080, 1920]
  - name: Ads
    components: [AdmobHeader, AdmobFooter, {AdmobBG: {Load1: Load1}}, {AdmobOP: {nowload: NowLoading}}, AdMovie]
)";

using Extras = std::map<std::string, std::string>;
// The extras expected on each request while consent flag 1 is set; without it the tests expect an
// empty map.
const Extras kNonPersonalised{{"npa", "1"}};

class Placements : public GameFixture {
 protected:
  // The handles are static, so a banner from an earlier test in the same process could still be in
  // them.
  Placements() {
    AdmobHeader::bannerView.reset();
    AdmobFooter::bannerView.reset();
  }
  // This body runs before the base fixture's members are destroyed, so the handles let go of their
  // banners while the engine still exists.
  ~Placements() override {
    AdmobHeader::bannerView.reset();
    AdmobFooter::bannerView.reset();
  }
  // A fresh engine (so no banner of an earlier case stays on screen), the managers, then
  // `consent` for consent flag 1 and the fill switches, then the placements.
  void Start(bool consent, std::initializer_list<std::pair<TestAdService::Fill, bool>> fills = {}) {
    // The handles are emptied before the engine goes, as in the destructor.
    AdmobHeader::bannerView.reset();
    AdmobFooter::bannerView.reset();
    engine.reset();
    // Only the engine is new: the store and the backend belong to the fixture and carry over from
    // one Start to the next within a test.
    engine = std::make_unique<host::Engine>(
        tobira::GameRegistry(), host::Services{&backend.audio(), &store, &backend.system()}, TOBIRA_CONTENT_DIR);
    engine->log().set_echo(false);
    Load(std::string("objects:") + kManagers);
    // Both interstitials are requested when their components are created, so consent and the fill
    // switches have to be in place before the placements load.
    WriteConsentFlag(1, consent);
    for (auto [kind, on] : fills) Ads().SetFill(kind, on);
    Load(kPlacements, "placements");
    // One frame lets the scene start, which is when the two banners are requested.
    Frames(1);
  }
  TestAdService& Ads() { return TestAdService::For(*engine); }
  const AdSettings& Settings() { return AdSettingsFor(TOBIRA_CONTENT_DIR); }
  // Names the ads on screen in the order the service describes them: the kind, then the position
  // if there is one, as in "banner top" or plain "video". Tests compare the whole list, so an
  // extra ad or another order fails too.
  std::vector<std::string> Showing() {
    std::vector<std::string> out;
    const auto described = Ads().Describe();
    for (const auto& s : described["showing"]) {
      std::string what = s["kind"].get<std::string>();
      if (s.contains("position")) what += " " + s["position"].get<std::string>();
      out.push_back(what);
    }
    return out;
  }
  // Counts every request of that kind the service has listed so far, so tests take the count
  // before an action and check the difference after it.
  std::size_t RequestsOf(const std::string& kind) {
    std::size_t n = 0;
    for (const auto& r : Ads().requests()) n += r.kind == kind ? 1 : 0;
    return n;
  }
  // Looks at root objects only. A missing name fails the test here, since the returned false alone
  // would satisfy a check that the object is inactive.
  bool Active(const std::string& name) {
    for (const auto& r : engine->roots())
      if (r->name() == name) return r->active_self();
    ADD_FAILURE() << "no root " << name;
    return false;
  }
  // Turns seconds into frames at the backend's current step: 7.5 s at a step of 0.25 is 30 frames.
  // Rounding to the nearest keeps a quotient that falls just under a whole number from losing a
  // frame.
  void PassSeconds(double s) { Frames(static_cast<int>(std::lround(s / backend.step()))); }
};

TEST_F(Placements, UnderConsentEveryBannerAndInterstitialRequestIsNonPersonalised) {
  for (bool consent : {false, true}) {
    // With interstitial loads left unfilled, the resume has nothing to show and has to make a
    // request, which puts a fifth entry in the list.
    Start(consent, {{TestAdService::Fill::Interstitial, false}});
    engine->Queue({host::InputEvent::Kind::Resume});  // nothing loaded: AdmobBG asks again
    Frames(1);
    const auto& requests = Ads().requests();
    std::vector<std::pair<std::string, std::string>> asked;
    for (const auto& r : requests) {
      asked.emplace_back(r.kind, r.unit);
      EXPECT_EQ(r.extras, consent ? kNonPersonalised : Extras{}) << r.kind << " " << r.unit;
    }
    const auto& s = Settings();
    // The whole list is compared in order, so a missing, doubled or swapped request fails as well
    // as a wrong unit.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{
                         {"interstitial", s.resume_interstitial},   // AdmobBG when created
                         {"interstitial", s.opening_interstitial},  // AdmobOP when created
                         {"banner", s.top.android},                 // scene start
                         {"banner", s.bottom.android},
                         {"interstitial", s.resume_interstitial},  // the resume
                     }))
        << "consent " << consent;
  }
}

// Consent rules out the primary client even when it has a video: with consent and both filled the
// fallback plays, and with consent and only the primary filled nothing plays.
TEST_F(Placements, TheVideoComesFromThePrimaryClientOnlyWithoutConsent) {
  using Fill = TestAdService::Fill;
  struct Case {
    bool consent, primary, fallback;
    const char* video;  // the unit of the video played, or "" for none
  } cases[] = {
      {false, true, true, "zone"},
      {true, true, true, "default"},  // the fallback, even though the primary could
                                      // show
      {false, false, true, "default"},
      {true, false, true, "default"},
      {false, true, false, "zone"},
      {true, true, false, ""},
      {false, false, false, ""},
  };
  for (const auto& c : cases) {
    Start(c.consent, {{Fill::Video, c.primary}, {Fill::Fallback, c.fallback}});
    PassSeconds(1);  // banners and the primary client are ready
    // The starting point for both branches: no video yet, and the bottom banner there to be hidden
    // or left alone.
    ASSERT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
    const std::size_t videos = RequestsOf("video");
    Call("AdMovie.MoviePlay");
    // "zone" in the table stands for the configured zone id; "default" is compared as it is, and
    // an empty string stays empty and selects the branch where no video plays.
    const std::string expected = std::string(c.video) == "zone" ? Settings().video_zone_id : c.video;
    const std::string label = "consent " + std::to_string(c.consent) + " primary " + std::to_string(c.primary) +
                              " fallback " + std::to_string(c.fallback);
    if (expected.empty()) {
      EXPECT_EQ(RequestsOf("video"), videos) << label;
      // Flag 150 is set only when a video really starts; a refused call leaves it clear.
      EXPECT_FALSE(Flag(150)) << label;
      Frames(1);
      EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"})) << label << ": nothing changes";
    } else {
      ASSERT_EQ(RequestsOf("video"), videos + 1) << label;
      EXPECT_EQ(Ads().requests().back().unit, expected) << label;
      EXPECT_TRUE(Flag(150)) << label;
      EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "video"})) << label << ": the bottom banner hides";
    }
    // Runs one second past the video's length, so it has ended before the next case builds its
    // engine.
    PassSeconds(Settings().video_seconds + 1);
  }
}

TEST_F(Placements, ComingBackFromAVideoBringsTheBannerBackAndNoInterstitial) {
  Start(false);
  PassSeconds(1);
  Call("AdMovie.MoviePlay");
  // Counted after the video has started, so the difference below covers only what its end brings
  // about.
  const std::size_t interstitials = RequestsOf("interstitial");
  PassSeconds(Settings().video_seconds + 0.5);  // the video pauses, plays and resumes the app
  EXPECT_FALSE(Ads().video_playing());
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
  EXPECT_FALSE(Active("Load1"));
  EXPECT_FALSE(Flag(150));
  EXPECT_EQ(RequestsOf("interstitial"), interstitials + 1) << "a fresh interstitial for the next comeback";
  // A comeback interstitial would appear a tenth of a second after the resume, so a further second
  // shows that none was merely delayed.
  PassSeconds(1);
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
}

TEST_F(Placements, ComingBackWithALoadedInterstitialCoversAtOnceAndShowsItATenthLater) {
  Start(false);
  PassSeconds(1);
  // At a step of 0.05 s the tenth of a second spans two frames, so the moment before the ad
  // appears can be checked as well.
  backend.set_step(0.05);
  engine->Queue({host::InputEvent::Kind::Resume});
  Frames(1);
  // The cover is already up in the frame that handles the resume, before the interstitial itself
  // shows.
  EXPECT_TRUE(Active("Load1"));
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
  Frames(1);  // 0.05 s
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
  Frames(1);  // 0.1 s
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom", "interstitial"}));

  const std::size_t interstitials = RequestsOf("interstitial");
  // Closing the ad takes the cover away, leaves flag 150 clear and requests the next interstitial.
  TapObject("TestAdClose");
  EXPECT_FALSE(Active("Load1"));
  EXPECT_FALSE(Flag(150));
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
  EXPECT_EQ(RequestsOf("interstitial"), interstitials + 1) << "the next one loads";
}

TEST_F(Placements, ComingBackWithNothingLoadedShowsTheBottomBannerAndAsksAgain) {
  Start(false, {{TestAdService::Fill::Interstitial, false}});
  PassSeconds(1);
  // Hidden first, so that its return below can only come from the resume.
  AdmobFooter::HideBanner();
  const std::size_t interstitials = RequestsOf("interstitial");
  engine->Queue({host::InputEvent::Kind::Resume});
  Frames(1);
  EXPECT_FALSE(Active("Load1"));
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
  EXPECT_EQ(RequestsOf("interstitial"), interstitials + 1);
}

TEST_F(Placements, PausingTheAppDoesNothing) {
  Start(false);
  PassSeconds(1);
  // Set beforehand, so that a pause that cleared the flag would be noticed.
  SetFlag(150);
  // The service's full description is compared, which covers everything it reports and not just
  // the ads on screen.
  const auto before = Ads().Describe();
  engine->Queue({host::InputEvent::Kind::Pause});
  Frames(1);
  EXPECT_EQ(Ads().Describe(), before);
  EXPECT_FALSE(Active("Load1"));
  EXPECT_TRUE(Flag(150));
}

TEST_F(Placements, TheOpeningInterstitialShowsAtEightSecondsOnlyIfLoadedThen) {
  // Loaded in time: shown at 8 s, not before; closing it hides the loading cover.
  Start(false);  // the scene has started: 0.25 s
  // Together with the start frame this makes 7.75 s, one frame short of the 8 s mark; the next
  // 0.25 s reaches it.
  PassSeconds(7.5);
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
  PassSeconds(0.25);
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom", "interstitial"}));
  // Index 2 is the ad after the two banners. Its unit tells the opening interstitial from the
  // comeback one, as both have the same kind.
  EXPECT_EQ(Ads().Describe()["showing"][2]["unit"], Settings().opening_interstitial);
  EXPECT_TRUE(Active("NowLoading"));
  TapObject("TestAdClose");
  EXPECT_FALSE(Active("NowLoading"));

  // Not loaded at 8 s: never shown, and the cover stays as the scene left it.
  Start(false, {{TestAdService::Fill::Interstitial, false}});
  // At 12.25 s the 8 s mark has passed with nothing loaded. Fills are then switched on for another
  // 12 s to show that the opening ad does not turn up late.
  PassSeconds(12);
  Ads().SetFill(TestAdService::Fill::Interstitial, true);
  PassSeconds(12);
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
  EXPECT_TRUE(Active("NowLoading"));
}

// A banner that lists the calls it receives.
class RecordingBanner : public host::BannerView {
 public:
  void LoadAd(const host::AdRequest&) override { calls.emplace_back("LoadAd"); }
  void Show() override { calls.emplace_back("Show"); }
  void Hide() override { calls.emplace_back("Hide"); }
  void Destroy() override { calls.emplace_back("Destroy"); }
  // In the order received, so the tests can tell a hide before a destroy from the reverse.
  std::vector<std::string> calls;
};

TEST_F(Placements, HideAlsoDestroysAndDestroyDoesNotHide) {
  struct Case {
    const char* op;
    // Points at the static handle the operation works on, so the recorder can take the place of
    // the scene's own banner.
    std::shared_ptr<host::BannerView>* handle;
    std::vector<std::string> calls;
  } cases[] = {
      {"AdmobHeader.HeaderHide", &AdmobHeader::bannerView, {"Hide", "Destroy"}},
      {"AdmobHeader.HeaderDestroy", &AdmobHeader::bannerView, {"Destroy"}},
      {"AdmobHeader.HeaderShow", &AdmobHeader::bannerView, {"Show"}},
      {"AdmobFooter.FooterHide", &AdmobFooter::bannerView, {"Hide", "Destroy"}},
      {"AdmobFooter.FooterDestroy", &AdmobFooter::bannerView, {"Destroy"}},
      {"AdmobFooter.FooterShow", &AdmobFooter::bannerView, {"Show"}},
  };
  Start(false);
  for (const auto& c : cases) {
    // A new recorder for each case, so calls from one operation do not add to the next one's list.
    auto banner = std::make_shared<RecordingBanner>();
    *c.handle = banner;
    Call(c.op);
    EXPECT_EQ(banner->calls, c.calls) << c.op;
  }
}

TEST_F(Placements, AHiddenAndDestroyedTestBannerLeavesTheScreenForGood) {
  Start(false);
  PassSeconds(1);
  Call("AdmobHeader.HeaderHide");
  Call("AdmobFooter.FooterDestroy");
  // Show has to stay without effect on a destroyed banner, whether it was hidden first (the
  // header) or only destroyed (the footer).
  Call("AdmobHeader.HeaderShow");
  Call("AdmobFooter.FooterShow");
  Frames(1);
  EXPECT_TRUE(Showing().empty());
}

TEST_F(Placements, BannerCallsOnEmptyHandlesDoNothing) {
  Load(std::string("objects:") + kManagers + "  - {name: Ads, components: [AdmobHeader, AdmobFooter]}\n");
  // Before any scene start: the handles hold no banner yet.
  ASSERT_EQ(AdmobHeader::bannerView, nullptr);
  // The static functions are tried first, then the components' operations by name, all with null
  // handles.
  AdmobHeader::HideBanner();
  AdmobFooter::HideBanner();
  AdmobHeader::ShowBanner();
  AdmobFooter::ShowBanner();
  for (const char* op : {"AdmobHeader.HeaderHide", "AdmobHeader.HeaderDestroy", "AdmobHeader.HeaderShow",
                         "AdmobFooter.FooterHide", "AdmobFooter.FooterDestroy", "AdmobFooter.FooterShow"})
    Call(op);
  // An empty log shows that the operations were found and ran, and that a null handle is passed
  // over without an error.
  EXPECT_TRUE(engine->log().lines().empty());
  EXPECT_EQ(AdmobHeader::bannerView, nullptr);
}

// Every scene's banner components create new banners: the one each handle held before is
// hidden and released first, so however many scenes come and go, one banner per placement shows.
TEST_F(Placements, ANewSceneHidesAndReleasesTheHandlesEarlierBanner) {
  Start(false);
  auto top = std::make_shared<RecordingBanner>();
  auto bottom = std::make_shared<RecordingBanner>();
  // The recorders stand in for the banners of the scene being left; loading the same scene again
  // has to retire them.
  AdmobHeader::bannerView = top;
  AdmobFooter::bannerView = bottom;
  Load(kPlacements, "placements");
  Frames(1);
  // Exactly these two calls, in this order: the old banner is neither shown nor loaded again on
  // its way out.
  EXPECT_EQ(top->calls, (std::vector<std::string>{"Hide", "Destroy"}));
  EXPECT_EQ(bottom->calls, (std::vector<std::string>{"Hide", "Destroy"}));
  EXPECT_NE(AdmobHeader::bannerView, top);

  // A new start brings back real test banners, as the recorders never appear in the service's
  // list.
  Start(false);
  for (int round = 0; round < 3; ++round) {
    Load(kPlacements, "placements");
    // A second gives each round's new banners time to load, so a leftover from an earlier round
    // would show up as a duplicate.
    PassSeconds(1);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"})) << "round " << round;
  }
  AdmobHeader::HideBanner();
  AdmobFooter::HideBanner();
  EXPECT_TRUE(Showing().empty()) << "the handles hold the only banners left";
}

// The comeback interstitial is on screen when the player leaves and comes back again: the
// resume replaces it, and its end runs the closed handling once, so the cover goes and the
// game can be tapped; a later close of the gone ad changes nothing.
TEST_F(Placements, AComebackInterstitialReplacedByAResumeRunsItsClosedHandlingOnce) {
  Start(false);
  PassSeconds(1);
  engine->Queue({host::InputEvent::Kind::Resume});
  // Well past the tenth of a second between the resume and the ad.
  PassSeconds(0.5);
  ASSERT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom", "interstitial"}));
  ASSERT_TRUE(Active("Load1"));
  const std::size_t interstitials = RequestsOf("interstitial");
  // Both events are queued before a single frame runs, so the ad is on screen throughout and is
  // ended by the resume, not by a tap.
  engine->Queue({host::InputEvent::Kind::Pause});
  engine->Queue({host::InputEvent::Kind::Resume});
  Frames(1);
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
  EXPECT_FALSE(Active("Load1"));
  EXPECT_FALSE(Flag(150));
  EXPECT_EQ(RequestsOf("interstitial"), interstitials + 1) << "one next interstitial, not one per handling";
  Call("TestAdService.Close");
  EXPECT_EQ(RequestsOf("interstitial"), interstitials + 1);

  // The next comeback shows the fresh one, and its close ends it as usual.
  PassSeconds(1);
  engine->Queue({host::InputEvent::Kind::Resume});
  PassSeconds(0.5);
  ASSERT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom", "interstitial"}));
  TapObject("TestAdClose");
  EXPECT_FALSE(Active("Load1"));
  // Still counted from the first comeback: one request from the replaced ad's end and one from
  // this close.
  EXPECT_EQ(RequestsOf("interstitial"), interstitials + 2);
}

// The comeback interstitial takes the screen while the opening one shows: the opening one
// has ended, and its closed handling (hiding the loading cover) runs.
TEST_F(Placements, AnInterstitialPushedOffTheScreenRunsItsClosedHandling) {
  Start(false);
  // With the start frame this is 8.25 s, just past the moment the opening ad shows.
  PassSeconds(8);
  ASSERT_EQ(Ads().Describe()["showing"].back()["unit"], Settings().opening_interstitial);
  ASSERT_TRUE(Active("NowLoading"));
  engine->Queue({host::InputEvent::Kind::Resume});
  PassSeconds(0.5);
  // Nobody tapped the opening ad's close control, yet its cover is gone.
  EXPECT_FALSE(Active("NowLoading"));
  EXPECT_EQ(Ads().Describe()["showing"].back()["unit"], Settings().resume_interstitial);
  TapObject("TestAdClose");
  EXPECT_FALSE(Active("Load1"));
  EXPECT_EQ(Showing(), (std::vector<std::string>{"banner top", "banner bottom"}));
}

// The cover named NowLoading belongs to the scene that does the including, and the included
// opening ad still has to find and hide it. Start is not used, so no banners are loaded and the
// interstitial is the only ad on screen.
TEST_F(Placements, TheOpeningIncludeHidesTheIncludingScenesLoadingCover) {
  Load(std::string("objects:") + kManagers);
  Load("include: [ads_opening.yaml]\nobjects:\n  - {name: NowLoading, size: [1080, 1920]}\n", "room");
  PassSeconds(8.25);
  ASSERT_EQ(Showing(), (std::vector<std::string>{"interstitial"}));
  TapObject("TestAdClose");
  EXPECT_FALSE(Active("NowLoading"));
}

}  // namespace
}  // namespace tobira::testing
