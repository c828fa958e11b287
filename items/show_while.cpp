/*
 * Tests one pair of flag lists on each update and applies the single result to a whole list of
 * scene objects.
 */
#include "items/show_while.h"

#include "state/flags.h"

namespace tobira {

void ShowWhile::Update() {
  // Both outcomes are written, so objects hide again when the flags change back.
  const bool on = FlagsHold(set, clear);
  for (auto& o : objects)
    if (o) o->SetActive(on);
}

void RegisterShowWhile(host::Registry& r) {
  r.Register<ShowWhile>(ShowWhile::kTypeName, "pictures and controls shown exactly while their flags hold")
      .field("objects", &ShowWhile::objects, "the pictures and controls it shows and hides")
      .field("set", &ShowWhile::set, "flags that must all be set for them to show")
      .field("clear", &ShowWhile::clear, "flags that must all be clear for them to show")
      .uses({"FlagManager"});
}

}  // namespace tobira
