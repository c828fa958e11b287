#include "items/show_while.h"

#include "state/flags.h"

namespace tobira {

void ShowWhile::Update() {
  const bool on = FlagsHold(set, clear);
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
