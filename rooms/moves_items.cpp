/*
 * Registers a show operation for each close-up by its strip index, then adds the pickup and use
 * rules to the same Moves registration.
 */
#include "items/closeups.h"
#include "rooms/item_rules.h"
#include "rooms/moves.h"

namespace tobira {

void RegisterMovesCloseups(host::TypeBuilder<Moves>& moves) {
  ForEachCloseup([&](int k, const std::string& name) {
    moves.op_fn(
        name, [k](Moves& m) { m.ShowCloseup(k); }, "show close-up " + name);
  });
}

void RegisterItemRules(host::TypeBuilder<Moves>& moves) {
  RegisterMovesCloseups(moves);
  RegisterPickupRules(moves);
  RegisterUseRules(moves);
}

}  // namespace tobira
