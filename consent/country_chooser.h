// Example, the country chooser of the consent scene: fills the dropdown with every country of the
// country table (display name and flag) and shows the chosen one's flag, name and code, the
// names drawn in the player's language where iso-codes translates them.
#pragma once

#include <string>
#include <vector>

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class Example : public host::Component {
 public:
  static constexpr const char* kTypeName = "Example";

  host::ObjRef Flag;         // image: the chosen country's flag
  host::ObjRef CountryName;  // text label: display name, ", ", code
  host::ObjRef CountryList;  // dropdown: one option per country, in table order

  void Start() override;
  // The dropdown's change listener; `flagIndex` is the chosen option, code number i.
  void OnCountriesListChange(int flagIndex);

 private:
  // The countries' names in the player's language, in table order (empty where there is
  // none): what the player reads in place of the English display names.
  std::vector<std::string> local_names_;
};

void RegisterExample(host::Registry& r);

}  // namespace tobira
