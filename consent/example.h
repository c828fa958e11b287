// The country chooser of the consent scene: fills the dropdown with every country of the
// country table (display name and flag) and shows the chosen one's flag, name and code.
#pragma once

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
};

void RegisterExample(host::Registry& r);

}  // namespace tobira
