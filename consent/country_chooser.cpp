// Example, the consent scene's country chooser: filling the list and showing the chosen country.
#include "consent/country_chooser.h"

#include <algorithm>

#include "consent/country_table.h"
#include "consent/home_country.h"
#include "host/engine.h"

namespace tobira {

void Example::Start() {
  const CountryTable& table = CountryTable::Shared();
  if (table.size() == 0) engine().log().Error("Example: no countries to list: " + CountryTable::SharedError());
  if (!CountryList->dropdown) return;  // the reference logged already: nothing to fill
  host::Dropdown& list = *CountryList->dropdown;
  list.options.clear();
  list.listener = [self = handle_as(this)](int i) {
    if (Example* e = self.get()) e->OnCountriesListChange(i);
  };
  // The names the player reads, in the player's language where iso-codes has them; the
  // options' own texts stay the table's English names, which the consent check compares.
  const LocalCountryNames local = table.LocalNames(engine().system().language());
  if (!local.error.empty()) engine().log().Error("Example: " + local.error);
  local_names_ = local.names;
  std::vector<host::DropdownOption> options;
  options.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Country& c = table.countries()[i];
    options.push_back({c.display_name, c.flag_picture, i < local_names_.size() ? local_names_[i] : std::string()});
  }
  list.options = std::move(options);  // all in one step
  list.value = 0;
  host::Engine::RefreshDropdownCaption(*CountryList);
  OnCountriesListChange(0);
  // Then the player's own country, when the system's locale names one the table has: the
  // player confirms it, or picks another, as if they had chosen it themselves.
  const std::string home = RegionFromLocaleTag(engine().system().language_tag());
  const auto codes = table.Codes();
  const auto at = std::find(codes.begin(), codes.end(), home);
  if (home.empty() || at == codes.end()) return;
  list.value = static_cast<int>(at - codes.begin());
  host::Engine::RefreshDropdownCaption(*CountryList);
  OnCountriesListChange(list.value);
}

void Example::OnCountriesListChange(int flagIndex) {
  const auto& countries = CountryTable::Shared().countries();
  if (flagIndex < 0 || static_cast<std::size_t>(flagIndex) >= countries.size()) {
    engine().log().Error("Example.OnCountriesListChange: option " + std::to_string(flagIndex) + " outside 0.." +
                         std::to_string(static_cast<long>(countries.size()) - 1));
    return;
  }
  const Country& c = countries[static_cast<std::size_t>(flagIndex)];
  if (Flag->image) {
    Flag->image->picture = c.flag_picture;
    Flag->image->nearest = false;  // drawn from the build's rasters, scaled down smoothly
  }
  if (CountryName->text) {
    CountryName->text->text = c.display_name + ", " + c.code;
    const auto i = static_cast<std::size_t>(flagIndex);
    CountryName->text->shown =
        i < local_names_.size() && !local_names_[i].empty() ? local_names_[i] + ", " + c.code : "";
  }
}

// The listener is registered on the dropdown when the scene starts; no control calls it.
void RegisterExample(host::Registry& r) {
  r.Register<Example>(Example::kTypeName, "the consent scene's country chooser")
      .field("Flag", &Example::Flag, "the chosen country's flag", host::Part::Image)
      .field("CountryName", &Example::CountryName, "the chosen country's name and code", host::Part::Text)
      .field("CountryList", &Example::CountryList, "the list of every country, in table order", host::Part::Dropdown);
}

}  // namespace tobira
