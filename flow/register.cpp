#include "app/game_types.h"
#include "flow/fade_manager.h"

namespace tobira {

void RegisterFlowTypes(host::Registry& r) {
  r.Register<FadeManager>(FadeManager::kTypeName);
}

}  // namespace tobira
