// The consent scene's controller: checks the chosen country against the consent list, asks
// players from listed countries to agree to non-personalised ads, and stores the outcome in
// the two consent flags (gd000, gd001) before going on to the title.
#pragma once

#include <array>
#include <string_view>

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

// The countries whose players are asked before any ad is shown: the European Economic Area
// and the United Kingdom, as display names of the country table (leading space included),
// tested in this order. " Dominican Republic" has always been on the list and stays; Czechia,
// an EU member state, was missing and is the last row.
inline constexpr std::array<std::string_view, 32> kConsentCountries = {
    " Iceland",     " Ireland",       " United Kingdom of Great Britain",
    " Italy",       " Estonia",       " Austria",
    " Netherlands", " Cyprus",        " Greece",
    " Croatia",     " Sweden",        " Spain",
    " Slovakia",    " Slovenia",      " Dominican Republic",
    " Denmark",     " Germany",       " Norway",
    " Hungary",     " Finland",       " France",
    " Bulgaria",    " Belgium",       " Poland",
    " Portugal",    " Malta",         " Latvia",
    " Lithuania",   " Liechtenstein", " Romania",
    " Luxembourg",  " Czechia",
};

// True when `name` equals a name of the consent list exactly (case and spaces included).
[[nodiscard]] bool OnConsentList(std::string_view name);

class gdprSystem : public host::Component {
 public:
  static constexpr const char* kTypeName = "gdprSystem";

  host::ObjRef KUNI;    // text label showing the chosen country; its text is what is checked
  host::ObjRef TANK;    // shown as the scene leaves for the title
  host::ObjRef APPEND;  // the quit dialog
  host::ObjRef GDAD;    // the consent dialog

  void Selectbutton();
  void YesButton();
  void NoButton();
  void AppYes();
  void AppNo();
  void PrivacyPolicyPUSH();
  void Save();

 private:
  void GoToTitle();
};

void RegisterGdprSystem(host::Registry& r);

}  // namespace tobira
