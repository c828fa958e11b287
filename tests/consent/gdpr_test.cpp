#include <gtest/gtest.h>

#include <filesystem>

#include "consent/country_table.h"
#include "consent/gdpr_system.h"
#include "flow/fade_manager.h"
#include "flow/link_settings.h"
#include "host/locale.h"
#include "state/flags.h"
#include "tests/support/game_fixture.h"

namespace tobira::testing {
namespace {

// The consent scene as the game ships it, entered from the splash that keeps the managers.
class ConsentScene : public GameFixture {
 protected:
  void SetUp() override {
    LoadContent("splash");
    LoadContent("gdpr");
    Frames(1);  // scene start: the chooser fills the dropdown
  }
  int IndexOf(const std::string& code) {
    const auto codes = CountryTable::Shared().Codes();
    const auto it = std::find(codes.begin(), codes.end(), code);
    EXPECT_NE(it, codes.end()) << code;
    return static_cast<int>(it - codes.begin());
  }
  void Choose(const std::string& code) { engine->SetDropdownValue(Obj("CountryList"), IndexOf(code)); }
  std::string Kuni() { return Obj("KUNI").text->text; }
  bool Shown(const std::string& name) {
    for (const auto& r : engine->roots())
      if (r->name() == name) return r->active_self();
    ADD_FAILURE() << "no root " << name;
    return false;
  }
  bool Stored(const char* key) { return store.HasKey(key); }
  // The fade to the title has run: the title is loaded, or (before the title scene exists in
  // content/) its load was attempted.
  void ExpectTitleLoaded() {
    Frames(16);  // 3 s of fade-out at 0.25 s a frame, and the load
    if (std::filesystem::exists(std::string(TOBIRA_CONTENT_DIR) + "/scenes/title.yaml"))
      EXPECT_EQ(engine->scene_name(), "title");
    else
      EXPECT_TRUE(Logged("no such scene \"title\""));
  }
};

TEST_F(ConsentScene, ConfirmingTheDefaultAndorraGoesToTheTitleWithConsentSettledButNotAgreed) {
  EXPECT_EQ(Kuni(), " Andorra");
  EXPECT_EQ(Obj("CountryName").text->text, " Andorra, AD");
  TapObject("SelectButton");
  EXPECT_TRUE(Shown("TANK"));
  EXPECT_FALSE(Shown("GDAD"));
  // The fallback of -1 is neither value expected here, so a key that was never stored fails
  // instead of passing for the 0 of gd001.
  EXPECT_EQ(store.GetInt("gd000", -1), 1);
  EXPECT_EQ(store.GetInt("gd001", -1), 0);
  ASSERT_NE(FadeManager::Instance(), nullptr);
  EXPECT_TRUE(FadeManager::Instance()->is_fading());
  ExpectTitleLoaded();
}

// The chooser starts on the player's own country when the system's locale names one, so a
// player from a listed country is asked for consent without searching the list; without a
// region (or with one the table lacks) it starts on the table's first, as before.
TEST_F(ConsentScene, TheChooserStartsOnThePlayersOwnCountryWhenTheLocaleNamesOne) {
  const struct {
    const char* tag;
    const char* country_name;  // CountryName's text once the scene has started
    bool asks;                 // confirming it opens the consent dialog
  } kCases[] = {
      {"de_DE.UTF-8", " Germany, DE", true},
      {"ja_JP.UTF-8", " Japan, JP", false},
      {"zh_Hant_TW", " Taiwan, Province of China, TW", false},
      {"en", " Andorra, AD", false},
      {"C", " Andorra, AD", false},
      {"xx_ZZ", " Andorra, AD", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tag);
    engine->system().SetLanguage(host::LanguageFromTag(c.tag), c.tag);
    store = {};
    LoadContent("gdpr");
    Frames(1);
    EXPECT_EQ(Obj("CountryName").text->text, c.country_name);
    const std::string name(c.country_name);
    EXPECT_EQ(Kuni(), name.substr(0, name.size() - 4)) << "the caption the check reads shows the same country";
    TapObject("SelectButton");
    EXPECT_EQ(Shown("GDAD"), c.asks);
  }
}

// OnConsentList compares the whole string exactly, so "Iceland" and " Iceland " fail where "
// Iceland" passes. Entries must therefore be spelled like the table's display names, leading space
// included.
TEST_F(ConsentScene, TheCountryCheckMatchesWholeNamesWithTheirLeadingSpace) {
  struct Case {
    const char* kuni;
    bool asked;
  } cases[] = {
      {" United Kingdom of Great Britain", true},
      {" Iceland", true},
      {" Czechia", true},             // an EU member state the old list forgot
      {" Dominican Republic", true},  // kept from the old list
      {"Iceland", false},             // no leading space
      {" iceland", false},            // other case
      {" United Kingdom", false},     // the table's own short name for GB
      {" Iceland ", false},
      {"", false},
      {" Japan", false},
  };
  for (const auto& c : cases) EXPECT_EQ(OnConsentList(c.kuni), c.asked) << '"' << c.kuni << '"';
}

TEST_F(ConsentScene, EveryCountryOfTheConsentListIsATableNameAndOpensTheDialog) {
  const auto& table = CountryTable::Shared();
  for (std::string_view name : kConsentCountries) {
    const auto it = std::find_if(table.countries().begin(), table.countries().end(),
                                 [&](const Country& c) { return c.display_name == name; });
    EXPECT_NE(it, table.countries().end()) << '"' << name << "\" is not a display name of the table";
  }
  Choose("GB");
  EXPECT_EQ(Kuni(), " United Kingdom of Great Britain");
  TapObject("SelectButton");
  EXPECT_TRUE(Shown("GDAD"));
  EXPECT_FALSE(Shown("TANK"));
}

TEST_F(ConsentScene, ChoosingCzechiaAsksForConsent) {
  Choose("CZ");
  TapObject("SelectButton");
  EXPECT_TRUE(Shown("GDAD"));
  // ConsentFlag(0) is already true while the dialog is open; the store stays untouched until the
  // player agrees.
  EXPECT_TRUE(ConsentFlag(0));
  EXPECT_FALSE(Stored("gd000"));
}

TEST_F(ConsentScene, DecliningThenGoingBackThenAgreeingStoresBothFlagsSet) {
  Choose("NO");
  EXPECT_EQ(Kuni(), " Norway");
  TapObject("SelectButton");
  ASSERT_TRUE(Shown("GDAD"));
  EXPECT_TRUE(ConsentFlag(0));
  EXPECT_FALSE(Stored("gd000")) << "nothing is stored before the agreement";

  TapObject("DeclineButton");
  EXPECT_TRUE(Shown("APPEND"));
  TapObject("BackButton");
  EXPECT_FALSE(Shown("APPEND"));
  EXPECT_TRUE(Shown("GDAD")) << "the consent dialog stays as it was";

  TapObject("DeclineButton");
  TapObject("BackButton");
  TapObject("AgreeButton");
  EXPECT_TRUE(Shown("TANK"));
  EXPECT_EQ(store.GetInt("gd000", -1), 1);
  EXPECT_EQ(store.GetInt("gd001", -1), 1);
  ExpectTitleLoaded();
}

TEST_F(ConsentScene, QuittingFromTheQuitDialogStoresNothing) {
  Choose("FR");
  TapObject("SelectButton");
  TapObject("DeclineButton");
  TapObject("QuitButton");
  Frames(2);
  EXPECT_TRUE(engine->system().quit_requested());
  // Both keys must be absent, not merely 0, which is why HasKey is asked rather than GetInt.
  EXPECT_FALSE(Stored("gd000"));
  EXPECT_FALSE(Stored("gd001"));
}

TEST_F(ConsentScene, EachOptionShowsThatCodesFlagNameAndCode) {
  const auto& countries = CountryTable::Shared().countries();
  ASSERT_EQ(countries.size(), 249U);
  ASSERT_EQ(Obj("CountryList").dropdown->options.size(), countries.size());
  // Backwards, so every option is a change and the listener runs for 0 too.
  for (int i = static_cast<int>(countries.size()) - 1; i >= 0; --i) {
    const Country& c = countries[static_cast<std::size_t>(i)];
    engine->SetDropdownValue(Obj("CountryList"), i);
    EXPECT_EQ(Obj("Flag").image->picture, c.flag_picture) << "option " << i;
    EXPECT_EQ(Obj("CountryName").text->text, c.display_name + ", " + c.code) << "option " << i;
    EXPECT_EQ(Kuni(), c.display_name) << "option " << i;
  }
}

TEST_F(ConsentScene, APlayerOpensScrollsAndPicksARowWithTaps) {
  TapObject("CountryList");
  ASSERT_TRUE(Obj("CountryList").dropdown->open);
  const int cz = IndexOf("CZ");
  engine->Queue({host::InputEvent::Kind::Wheel, 0, static_cast<float>(cz)});  // scroll down to Czechia
  Frames(1);
  // Tap the row where the list draws Czechia, with its flag beside it.
  const host::DrawItem* row = nullptr;
  bool flag_drawn = false;
  for (const auto& item : engine->display_list().items) {
    if (item.kind == host::DrawItem::Kind::Label && item.label == " Czechia") row = &item;
    if (item.kind == host::DrawItem::Kind::Picture && *item.picture == CountryTable::Shared().FlagPicture("CZ"))
      flag_drawn = !item.nearest;  // drawn from rasters, scaled down smoothly
  }
  ASSERT_NE(row, nullptr) << "Czechia is not among the rows shown";
  EXPECT_TRUE(flag_drawn);
  engine->Tap(row->rect.x + row->rect.w / 2, row->rect.y + row->rect.h / 2);
  Frames(1);
  const host::Dropdown& d = *Obj("CountryList").dropdown;
  EXPECT_FALSE(d.open);
  EXPECT_EQ(d.value, cz);
  EXPECT_EQ(Kuni(), " Czechia");
  EXPECT_EQ(Obj("CountryName").text->text, " Czechia, CZ");
  EXPECT_EQ(Obj("Flag").image->picture, CountryTable::Shared().FlagPicture("CZ"));
}

TEST_F(ConsentScene, ThePrivacyPolicyOpensInJapaneseOnlyForJapanese) {
  const LinkSettings& links = LinksFor(TOBIRA_CONTENT_DIR);
  ASSERT_FALSE(links.privacy_policy_ja.empty());
  ASSERT_NE(links.privacy_policy_ja, links.privacy_policy_en);
  struct Case {
    host::Language language;
    const std::string& url;
  } cases[] = {
      {host::Language::Japanese, links.privacy_policy_ja},
      {host::Language::English, links.privacy_policy_en},
      {host::Language::Korean, links.privacy_policy_en},
      {host::Language::ChineseTraditional, links.privacy_policy_en},
  };
  for (const auto& c : cases) {
    engine->system().SetLanguage(c.language, "test");
    TapObject("PrivacyPolicy");
    ASSERT_FALSE(engine->system().opened_urls().empty());
    EXPECT_EQ(engine->system().opened_urls().back(), c.url);
  }
}

// In Japanese, Korean and Traditional Chinese the player reads the countries in that
// language (iso-codes' names), in the list, its caption and the chosen country's line; the
// options, their order, the caption's text that the check reads and what is stored stay
// the English table's.
TEST_F(ConsentScene, APlayerReadsTheCountriesInTheirLanguageWhileTheCheckReadsTheEnglishNames) {
  struct Case {
    host::Language language;
    const char* iceland;  // what the player reads for Iceland
  };
  const Case cases[] = {
      {host::Language::Japanese, " アイスランド"},
      {host::Language::Korean, " 아이슬란드"},
      {host::Language::ChineseTraditional, " 冰島"},
      {host::Language::English, ""},
  };
  const auto& countries = CountryTable::Shared().countries();
  for (const Case& c : cases) {
    SCOPED_TRACE(host::LanguageName(c.language));
    engine->system().SetLanguage(c.language, "");
    store = {};
    LoadContent("gdpr");
    Frames(1);
    const host::Dropdown& d = *Obj("CountryList").dropdown;
    ASSERT_EQ(d.options.size(), countries.size());
    int translated = 0;
    for (std::size_t i = 0; i < countries.size(); ++i) {
      EXPECT_EQ(d.options[i].text, countries[i].display_name) << i;
      if (!d.options[i].shown.empty()) ++translated;
    }
    if (*c.iceland)
      EXPECT_GT(translated, 240) << "nearly every country has a translation";
    else
      EXPECT_EQ(translated, 0);

    Choose("IS");
    EXPECT_EQ(Kuni(), " Iceland");
    EXPECT_EQ(Obj("KUNI").text->shown, c.iceland);
    EXPECT_EQ(Obj("CountryName").text->text, " Iceland, IS");
    EXPECT_EQ(Obj("CountryName").text->shown, *c.iceland ? std::string(c.iceland) + ", IS" : "");
    TapObject("SelectButton");
    EXPECT_TRUE(Shown("GDAD")) << "Iceland is on the consent list whatever the player reads";
    TapObject("AgreeButton");
    EXPECT_EQ(store.GetInt("gd000", -1), 1);
    EXPECT_EQ(store.GetInt("gd001", -1), 1);
  }
}

}  // namespace
}  // namespace tobira::testing
