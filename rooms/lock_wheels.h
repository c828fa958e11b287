// What any lock's wheels read, for the room's answer to a refused try (a right code on a
// lock whose box is still held is told apart from a wrong one). The room's remarks ask it;
// the locks (puzzles/) answer it.
#pragma once

#include "host/component.h"

namespace tobira {

class LockWheels : public host::Component {
 public:
  [[nodiscard]] virtual bool ShowsCode() const = 0;
};

}  // namespace tobira
