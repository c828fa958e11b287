/*
 * Gathers the registration of the item component types into one call, passing the same registry to
 * each.
 */
#include "items/register.h"

#include "items/item_waku.h"
#include "items/move_about_items.h"
#include "items/show_while.h"
#include "items/visibility.h"

namespace tobira {

void RegisterItemTypes(host::Registry& r) {
  RegisterItemWaku(r);
  RegisterMoveAboutItems(r);
  RegisterVisibilityTypes(r);
  RegisterShowWhile(r);
}

}  // namespace tobira
