/*
 * Simulates an ad network inside the engine, with one TestAdService component acting as banner and
 * interstitial client, video client and fallback. Loads and videos only store a due time, and
 * Update compares it with the engine's clock each time it runs, so nothing completes between
 * updates. Banners own a view each, while interstitials share one full-screen object and videos
 * another, both built in Awake. The ads reach the service through handles, and the service tracks
 * them in its own lists.
 */
#include "ads/test_ads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ads/ad_settings.h"
#include "host/engine.h"

namespace tobira {

using host::AdPosition;
using host::AdRequest;
using host::AdServices;
using host::AdSize;
using host::BannerView;
using host::Binding;
using host::Button;
using host::Color;
using host::Engine;
using host::Handle;
using host::Image;
using host::InputEvent;
using host::InterstitialAd;
using host::kCanvasHeight;
using host::kCanvasWidth;
using host::OpInfo;
using host::Registry;
using host::SceneObject;
using host::Text;
using host::TypeInfo;
using host::Vec2;
using host::Vec3;

namespace {
constexpr double kTimeSlack = 1e-9;  // float sums of frame times land a hair short
constexpr Color kBannerColor{0.16F, 0.45F, 0.32F, 1};
constexpr Color kScreenColor{0.12F, 0.14F, 0.2F, 1};
constexpr Color kLabelColor{1, 1, 1, 1};

// An ad goes from Idle to Loading and then to Loaded or Failed. Shown and Closed are used by
// interstitials alone. Destroyed is final, since LoadAd refuses to leave it.
enum class LoadState { Idle, Loading, Loaded, Failed, Shown, Closed, Destroyed };

SceneObject* AddLabel(Engine& e, SceneObject& parent, const std::string& name, const std::string& text, Vec3 pos,
                      Vec2 size, int font_size) {
  SceneObject* o = e.CreateObject(name, &parent);
  o->SetLocalPosition(pos);
  o->SetSize(size);
  Text t;
  t.text = text;
  t.font_size = font_size;
  t.color = kLabelColor;
  o->text = t;
  return o;
}
}  // namespace

// ---- banners ------------------------------------------------------------------------------

class TestBanner : public BannerView {
 public:
  TestBanner(TestAdService& service, std::string unit, AdPosition position)
      : service_(service.handle_as(&service)), unit_(std::move(unit)), position_(position) {
    Engine& e = service.engine();
    const bool top = position == AdPosition::Top;
    SceneObject* view = e.CreateObject(top ? "TestBannerTop" : "TestBannerBottom", &service.game_object());
    view->SetSize({kCanvasWidth, TestAdService::kBannerHeight});
    // Half the canvas less half the banner puts the banner's outer edge on the canvas edge. With a
    // canvas 1000 high and a banner 100 high, y would be 450, and 450 + 50 = 500 is half the
    // canvas.
    const float y = (kCanvasHeight - TestAdService::kBannerHeight) / 2;
    view->SetLocalPosition({0, top ? y : -y, 0});
    Image img;
    img.picture = "standin:Test ad";
    img.color = kBannerColor;
    view->image = img;
    AddLabel(e, *view, "Unit", std::string(top ? "top" : "bottom") + " banner  " + unit_, {0, -44, 0},
             {kCanvasWidth, 40}, 26);
    view->SetActive(false);  // nothing shows until the ad has loaded
    // Kept as a handle and looked up on each use, so the banner copes with its view being gone.
    view_ = view->handle();
  }

  void LoadAd(const AdRequest& request) override {
    TestAdService* s = service_.get();
    if (!s || state_ == LoadState::Destroyed) return;
    s->Record("banner", unit_, &request);
    // Whether the ad fills is decided here, not when the load completes, so changing the fill
    // switches later does not affect a load already under way. A malformed id loads for the usual
    // time and then fails.
    will_fill_ = s->fill(TestAdService::Fill::Banner) && IsAdUnitId(unit_);
    ready_at_ = s->now() + s->load_seconds_;
    state_ = LoadState::Loading;
  }
  void Show() override {
    // Only records the wish to be seen. Before the load completes, Refresh keeps the view off, and
    // Advance turns it on later if Hide has not been called since.
    hidden_ = false;
    Refresh();
  }
  void Hide() override {
    hidden_ = true;
    Refresh();
  }
  void Destroy() override {
    if (state_ == LoadState::Destroyed) return;
    // The state changes before the view goes, and the service drops the banner from its list at
    // its next Update.
    state_ = LoadState::Destroyed;
    if (SceneObject* v = view_.get()) {
      v->SetActive(false);
      if (TestAdService* s = service_.get()) s->engine().Destroy(*v);
    }
  }

  // A load completes once its time has come.
  void Advance(double now) {
    // The slack lets a due time of 0.5 be met by a clock that has summed to 0.4999999999, instead
    // of one frame later.
    if (state_ != LoadState::Loading || now + kTimeSlack < ready_at_) return;
    state_ = will_fill_ ? LoadState::Loaded : LoadState::Failed;
    Refresh();
  }
  [[nodiscard]] bool on_screen() const {
    const SceneObject* v = view_.get();
    return v && v->active_self();
  }
  [[nodiscard]] bool destroyed() const { return state_ == LoadState::Destroyed; }
  [[nodiscard]] const std::string& unit() const { return unit_; }
  [[nodiscard]] AdPosition position() const { return position_; }

 private:
  void Refresh() {
    // The one place that can turn the view on, so the Loaded and not hidden rule holds whichever
    // order load, Show and Hide come in.
    if (SceneObject* v = view_.get()) v->SetActive(state_ == LoadState::Loaded && !hidden_);
  }

  Handle<TestAdService> service_;
  std::string unit_;
  AdPosition position_;
  Handle<SceneObject> view_;
  LoadState state_ = LoadState::Idle;
  bool hidden_ = false;
  bool will_fill_ = false;
  double ready_at_ = 0;
};

// ---- interstitials ------------------------------------------------------------------------

class TestInterstitial : public InterstitialAd, public std::enable_shared_from_this<TestInterstitial> {
 public:
  TestInterstitial(TestAdService& service, std::string unit)
      : service_(service.handle_as(&service)), unit_(std::move(unit)) {}

  void LoadAd(const AdRequest& request) override {
    TestAdService* s = service_.get();
    // A shown ad refuses to reload: leaving Shown here would make End return early, and the closed
    // handlers would not run.
    if (!s || state_ == LoadState::Destroyed || state_ == LoadState::Shown) return;
    s->Record("interstitial", unit_, &request);
    will_fill_ = s->fill(TestAdService::Fill::Interstitial) && IsAdUnitId(unit_);
    ready_at_ = s->now() + s->load_seconds_;
    state_ = LoadState::Loading;
  }
  [[nodiscard]] bool IsLoaded() const override { return state_ == LoadState::Loaded; }
  void Show() override {
    TestAdService* s = service_.get();
    if (!s || state_ != LoadState::Loaded) return;  // as the ad network does: nothing to show
    // Set before the service is called, because End acts only on an ad in the Shown state.
    state_ = LoadState::Shown;
    s->ShowInterstitial(shared_from_this());
  }
  void Destroy() override {
    // An ad on screen goes through End, so its closed handlers run before Destroy returns. One
    // that is not showing just changes state and tells nobody.
    if (state_ == LoadState::Shown)
      End(LoadState::Destroyed);
    else
      state_ = LoadState::Destroyed;
  }
  // Handlers add up; a second subscription does not replace the first.
  void OnAdClosed(std::function<void()> handler) override { closed_.push_back(std::move(handler)); }

  void Advance(double now) {
    if (state_ != LoadState::Loading || now + kTimeSlack < ready_at_) return;
    state_ = will_fill_ ? LoadState::Loaded : LoadState::Failed;
  }
  // The shown ad leaves the screen (the player closed it, it was destroyed, or another ad took
  // the screen): it is used up, and every subscriber hears of it, once.
  void End(LoadState next) {
    // The state moves on before any handler runs, so a handler that calls Destroy on this ad does
    // not start a second round of notifications.
    if (state_ != LoadState::Shown) return;
    state_ = next;
    // The screen is released before the handlers are called, so one of them can show another ad.
    // The comparison leaves the screen alone if it belongs to a different ad.
    if (TestAdService* s = service_.get(); s && s->shown_.get() == this) s->HideInterstitial();
    const auto handlers = closed_;  // a handler may replace or destroy this ad
    for (const auto& h : handlers) h();
  }
  [[nodiscard]] const std::string& unit() const { return unit_; }

 private:
  Handle<TestAdService> service_;
  std::string unit_;
  LoadState state_ = LoadState::Idle;
  bool will_fill_ = false;
  double ready_at_ = 0;
  std::vector<std::function<void()>> closed_;
};

// ---- the service --------------------------------------------------------------------------

TestAdService& TestAdService::For(Engine& engine) {
  // The service is created on first use and found again afterwards. Its type must already be
  // registered, otherwise the program aborts.
  if (auto* s = engine.FindFirst<TestAdService>()) return *s;
  const TypeInfo* type = engine.registry().Find<TestAdService>();
  if (!type) {
    std::fputs("TestAdService is not registered: call RegisterTestAdTypes\n", stderr);
    std::abort();
  }
  SceneObject* root = engine.CreateObject("TestAds");
  root->layer = kBannerLayer;
  engine.Keep(*root);
  return *static_cast<TestAdService*>(engine.AddComponent(*root, *type));
}

void TestAdService::Awake() {
  std::string error;
  const AdSettings& s = AdSettingsFor(engine().content_dir(), &error);
  if (!error.empty()) engine().log().Error("test ads: " + error);
  // One setting drives all the fill switches. After a settings error it is false, so nothing
  // fills.
  SetFillAll(s.fill);
  load_seconds_ = s.load_seconds;
  video_seconds_ = s.video_seconds;

  SceneObject* screens = engine().CreateObject("TestAdScreens");
  screens->layer = kScreenLayer;
  engine().Keep(*screens);
  // Must be set before MakeScreen is called, which parents its objects to screens_.
  screens_ = screens->handle();
  SceneObject* inter = MakeScreen("TestInterstitial", "Test interstitial", kScreenColor);
  interstitial_label_ = AddLabel(engine(), *inter, "Unit", "", {0, -120, 0}, {kCanvasWidth, 60}, 32)->handle();
  SceneObject* close = engine().CreateObject("TestAdClose", inter);
  close->SetSize({160, 160});
  // Leaves a margin of 30 units between the 160-unit button and the right and top edges of the
  // canvas.
  close->SetLocalPosition({(kCanvasWidth - 160) / 2 - 30, (kCanvasHeight - 160) / 2 - 30, 0});
  Image x;
  x.picture = "standin:X";
  x.color = {0.9F, 0.9F, 0.9F, 1};
  close->image = x;
  const TypeInfo* type = engine().registry().Find<TestAdService>();
  // The name must match the operation in RegisterTestAdTypes, as the result is used unchecked. The
  // button keeps a pointer to the registered handler, so that registration has to outlive it.
  const OpInfo* op = type->FindOp("Close");
  close->button = Button{{Binding{type->name, op->name, handle(), &op->handler}}};
  interstitial_screen_ = inter->handle();
  video_screen_ = MakeScreen("TestVideo", "Test video ad", {0.05F, 0.05F, 0.05F, 1})->handle();
}

SceneObject* TestAdService::MakeScreen(const std::string& name, const std::string& title, Color color) {
  SceneObject* o = engine().CreateObject(name, screens_.get());
  o->SetSize({kCanvasWidth, kCanvasHeight});
  Image img;
  img.picture = "standin:" + title;
  img.color = color;
  o->image = img;  // covers the game: taps do not reach it while the ad shows
  o->SetActive(false);
  return o;
}

void TestAdService::SetFillAll(bool on) {
  for (bool& f : fill_) f = on;
}

double TestAdService::now() const { return engine().time(); }

void TestAdService::Record(std::string kind, std::string unit, const AdRequest* request) {
  Request r{std::move(kind), std::move(unit), {}};
  // The extras are copied, so the record does not depend on the caller's request. Videos pass null
  // and are recorded with no extras.
  if (request) r.extras = request->extras;
  requests_.push_back(std::move(r));
}

void TestAdService::Update() {
  const double t = now();
  for (auto& b : banners_) b->Advance(t);
  // The service shares ownership of banners, so one that its creator has let go of stays until
  // Destroy is called on it. Interstitials are held weakly and vanish with their last owner.
  std::erase_if(banners_, [](const auto& b) { return b->destroyed(); });
  std::erase_if(interstitials_, [](const auto& w) { return w.expired(); });
  for (auto& w : interstitials_)
    if (auto ad = w.lock()) ad->Advance(t);
  // A negative video_until_ means no video is running, and resetting it gives one Resume per
  // video. A 3-second video started at 10 ends at the first update that reaches 13.
  if (video_until_ >= 0 && t + kTimeSlack >= video_until_) {
    video_until_ = -1;
    if (SceneObject* v = video_screen_.get()) v->SetActive(false);
    engine().Queue({InputEvent::Kind::Resume});
  }
}

std::shared_ptr<BannerView> TestAdService::CreateBanner(const std::string& ad_unit_id, AdSize /*size*/,
                                                        AdPosition position) {
  // A malformed id is logged, but a banner is still returned, so callers can load and show it as
  // usual and simply see nothing.
  if (!IsAdUnitId(ad_unit_id))
    engine().log().Error("test ads: banner ad unit id \"" + ad_unit_id +
                         "\" is not of the form ca-app-pub-N/N; it never fills");
  auto b = std::make_shared<TestBanner>(*this, ad_unit_id, position);
  banners_.push_back(b);
  return b;
}

std::shared_ptr<InterstitialAd> TestAdService::CreateInterstitial(const std::string& ad_unit_id) {
  if (!IsAdUnitId(ad_unit_id))
    engine().log().Error("test ads: interstitial ad unit id \"" + ad_unit_id +
                         "\" is not of the form ca-app-pub-N/N; it never fills");
  auto ad = std::make_shared<TestInterstitial>(*this, ad_unit_id);
  interstitials_.push_back(ad);
  return ad;
}

// The local copy keeps the earlier ad alive while End resets shown_ and runs its closed handlers,
// all before the new ad takes the screen.
void TestAdService::ShowInterstitial(const std::shared_ptr<TestInterstitial>& ad) {
  // One full-screen ad at a time: the one on screen ends here, as if dismissed.
  if (auto earlier = shown_; earlier && earlier != ad) earlier->End(LoadState::Closed);
  shown_ = ad;
  if (SceneObject* l = interstitial_label_.get()) l->text->text = ad->unit();
  if (SceneObject* s = interstitial_screen_.get()) s->SetActive(true);
}

void TestAdService::HideInterstitial() {
  shown_.reset();
  if (SceneObject* s = interstitial_screen_.get()) s->SetActive(false);
}

void TestAdService::Close() {
  // The copy holds a reference while End clears shown_, which may be the last other owner.
  if (auto ad = shown_) ad->End(LoadState::Closed);
}

void TestAdService::StartClient(const std::string& media_id) {
  video_media_ = media_id;
  if (!IsVideoAdId(media_id)) {
    engine().log().Error("test ads: video media id \"" + media_id + "\" is not a letter and 32 hexadecimal digits");
    return;
  }
  // Only the first valid start sets the time. If it comes at 2 with a 0.5-second load, the client
  // is ready at 2.5, and another AdMovie starting at 60 does not begin a new wait.
  if (video_ready_at_ < 0) video_ready_at_ = now() + load_seconds_;
}

// Needs a started client whose load time has passed, a well-formed zone id, video fill switched on
// and no video already playing. The zone is not compared with the media id.
bool TestAdService::CanShow(const std::string& zone_id) const {
  return video_ready_at_ >= 0 && now() + kTimeSlack >= video_ready_at_ && IsVideoAdId(zone_id) && fill(Fill::Video) &&
         !video_playing();
}

void TestAdService::Show(const std::string& zone_id) {
  if (!CanShow(zone_id)) return;
  PlayVideo(zone_id);
}

// Unlike the primary client, the fallback needs no start, id or loading time.
bool TestAdService::IsReady() const { return fill(Fill::Fallback) && !video_playing(); }

void TestAdService::Show() {
  if (!IsReady()) return;
  PlayVideo("default");
}

void TestAdService::PlayVideo(const std::string& unit) {
  Record("video", unit, nullptr);
  video_unit_ = unit;
  video_until_ = now() + video_seconds_;
  if (SceneObject* v = video_screen_.get()) v->SetActive(true);
  // The Pause is matched by the Resume that Update queues when the time is up, so the game goes
  // through the same steps as when the app is left and re-entered.
  engine().Queue({InputEvent::Kind::Pause});
}

// Reports the recorded requests in the order they were made, then what is on screen now: banners
// first, then the interstitial, then the video. A banner counts only while its view is active, so
// loading, failed and hidden ones are left out.
nlohmann::ordered_json TestAdService::Describe() const {
  using json = nlohmann::ordered_json;
  json requests = json::array();
  for (const auto& r : requests_) {
    json extras = json::object();
    for (const auto& [k, v] : r.extras) extras[k] = v;
    requests.push_back(json{{"kind", r.kind}, {"unit", r.unit}, {"extras", extras}});
  }
  json showing = json::array();
  for (const auto& b : banners_)
    if (b->on_screen())
      showing.push_back(json{
          {"kind", "banner"}, {"unit", b->unit()}, {"position", b->position() == AdPosition::Top ? "top" : "bottom"}});
  if (shown_) showing.push_back(json{{"kind", "interstitial"}, {"unit", shown_->unit()}});
  if (video_playing()) showing.push_back(json{{"kind", "video"}, {"unit", video_unit_}});
  return json{{"requests", requests}, {"showing", showing}};
}

AdServices Ads(Engine& engine) {
  TestAdService& s = TestAdService::For(engine);
  // The same object fills all three roles, so the primary client and the fallback see the same
  // playing video and neither starts over the other.
  return {s, s, s};
}

// Has to run before the first call to Ads, because TestAdService::For looks the type up in the
// registry.
void RegisterTestAdTypes(Registry& r) {
  r.Register<TestAdService>(TestAdService::kTypeName, "the local test-ad service's own objects")
      .op("Close", &TestAdService::Close, "the player closes the shown test interstitial");
}

}  // namespace tobira
