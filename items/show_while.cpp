#include "items/show_while.h"

#include <algorithm>

#include "state/flags.h"

namespace tobira {

void ShowWhile::Update() {
  const bool on = std::all_of(set.begin(), set.end(), [](int f) { return Flag(f); }) &&
                  std::none_of(clear.begin(), clear.end(), [](int f) { return Flag(f); });
  for (auto& o : objects)
    if (o) o->SetActive(on);
}

void RegisterShowWhile(host::Registry& r) {
  r.Register<ShowWhile>(ShowWhile::kTypeName)
      .field("objects", &ShowWhile::objects)
      .field("set", &ShowWhile::set)
      .field("clear", &ShowWhile::clear)
      .uses({"FlagManager"});
}

}  // namespace tobira
