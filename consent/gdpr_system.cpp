/*
 * Runs the consent question: the text of the country label decides whether the consent dialog
 * opens or the scene leaves at once. The flags are set in memory first and reach the store only
 * through Save, so both paths to the title call Save before GoToTitle. Declining opens the quit
 * dialog, from which the player either quits or returns to the question.
 */
#include "consent/gdpr_system.h"

#include <algorithm>

#include "flow/fade_manager.h"
#include "flow/saved_progress.h"
#include "host/engine.h"
#include "host/settings.h"
#include "state/flags.h"

namespace tobira {

namespace {
constexpr const char* kTitleScene = "title";
// Length of each half of the fade: 3 seconds to black and 3 seconds back, about 6 in all.
constexpr float kToTitleSeconds = 3;
}  // namespace

bool OnConsentList(std::string_view name) {
  return std::find(kConsentCountries.begin(), kConsentCountries.end(), name) != kConsentCountries.end();
}

void gdprSystem::Selectbutton() {
  const std::string country = KUNI->text ? KUNI->text->text : std::string();
  if (OnConsentList(country)) {
    // Settled in memory only: it is stored together with the agreement.
    WriteConsentFlag(kConsentSettled, true);
    GDAD->SetActive(true);
    return;
  }
  // A country off the list gets no question: only the settled flag is set, the advertising flag
  // keeps its value, and both are stored at once.
  TANK->SetActive(true);
  WriteConsentFlag(kConsentSettled, true);
  Save();
  GoToTitle();
}

void gdprSystem::YesButton() {
  // Selectbutton set the settled flag before it opened this dialog, so the Save below stores the
  // two together.
  WriteConsentFlag(kConsentNonPersonalisedAds, true);
  TANK->SetActive(true);
  Save();
  GoToTitle();
}

void gdprSystem::NoButton() { APPEND->SetActive(true); }

void gdprSystem::AppYes() { engine().system().Quit(); }

void gdprSystem::AppNo() { APPEND->SetActive(false); }

void gdprSystem::PrivacyPolicyPUSH() {
  std::string problem;
  const host::LinkSettings& links = host::LinksFor(engine().content_dir(), &problem);
  // A problem with the link settings is only logged; the page is still opened from the links that
  // were returned.
  if (!problem.empty()) engine().log().Error(problem);
  const bool japanese = engine().system().language() == host::Language::Japanese;
  engine().system().OpenUrl(japanese ? links.privacy_policy_ja : links.privacy_policy_en);
}

// Both consent flags under gd000 and gd001, 1 or 0 each; the frame commits them together.
void gdprSystem::Save() { WriteConsentFlags(engine().store()); }

void gdprSystem::GoToTitle() {
  if (FadeManager* fade = FadeManager::Instance()) fade->LoadLevel(kTitleScene, kToTitleSeconds);
}

void RegisterGdprSystem(host::Registry& r) {
  r.Register<gdprSystem>(gdprSystem::kTypeName)
      .op("Selectbutton", &gdprSystem::Selectbutton, "check the chosen country: consent dialog, or on to the title")
      .op("YesButton", &gdprSystem::YesButton, "agree to non-personalised ads: consent flag 1, save, title")
      .op("NoButton", &gdprSystem::NoButton, "decline: show the quit dialog")
      .op("AppYes", &gdprSystem::AppYes, "quit the app without saving")
      .op("AppNo", &gdprSystem::AppNo, "hide the quit dialog")
      .op("PrivacyPolicyPUSH", &gdprSystem::PrivacyPolicyPUSH, "open the privacy policy (Japanese or English)")
      .op("Save", &gdprSystem::Save, "store both consent flags under gd000 and gd001")
      .field("KUNI", &gdprSystem::KUNI, host::Part::Text)
      .field("TANK", &gdprSystem::TANK)
      .field("APPEND", &gdprSystem::APPEND)
      .field("GDAD", &gdprSystem::GDAD)
      .uses({"GdManager", "FadeManager"});
}

}  // namespace tobira
