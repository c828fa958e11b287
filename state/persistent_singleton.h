// The single-instance lookup shared by the managers that the whole game reaches:
// FlagManager, GdManager, AudioManager, FadeManager and BgmManager.
#pragma once

#include <string>

#include "host/component.h"
#include "host/engine.h"
#include "host/handle.h"

namespace tobira {

template <class T>
class PersistentSingleton : public host::Component {
 public:
  // 1. A slot whose component still exists answers at once (one pointer and one flag read).
  // 2. Otherwise the loaded scene is searched for the first active object carrying a T.
  // 3. Nothing found: the type name followed directly by "is nothing" goes to the error log.
  static T* Instance() {
    if (T* t = instance.get()) return t;
    host::Engine* engine = host::Engine::Current();
    T* found = engine ? engine->FindFirst<T>() : nullptr;
    instance = found ? found->handle_as(found) : host::Handle<T>{};
    if (!found && engine) engine->log().Error(std::string(T::kTypeName) + "is nothing");
    return found;
  }

 protected:
  static inline host::Handle<T> instance;
};

}  // namespace tobira
