/*
 * Gathers the registration calls of the flow component types, so that one call to
 * RegisterFlowTypes adds them all to the given registry; a new type needs its own call here.
 */
#include "flow/register.h"

#include "flow/dialogs.h"
#include "flow/endings.h"
#include "flow/fade_manager.h"
#include "flow/hint_book.h"
#include "flow/loading.h"
#include "flow/moves_title.h"
#include "flow/moves_window.h"
#include "flow/room_resume.h"
#include "flow/splash_move.h"
#include "flow/text_size.h"

namespace tobira {

void RegisterFlowTypes(host::Registry& r) {
  RegisterFadeManager(r);
  RegisterSplashMove(r);
  RegisterMovesTitle(r);
  RegisterDialogs(r);
  RegisterLoadingTypes(r);
  RegisterMovesWindow(r);
  RegisterRoomResume(r);
  RegisterTextSize(r);
  RegisterHintBook(r);
  RegisterEndingTypes(r);
}

}  // namespace tobira
