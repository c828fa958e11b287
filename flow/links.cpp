/*
 * Reads one address from the settings and opens it; a problem with the settings is logged without
 * stopping the call, and with no current engine nothing happens.
 */
#include "flow/links.h"

#include "host/engine.h"

namespace tobira {

void OpenLink(std::string host::LinkSettings::*page) {
  host::Engine* engine = host::Engine::Current();
  if (!engine) return;
  std::string problem;
  const host::LinkSettings& links = host::LinksFor(engine->content_dir(), &problem);
  if (!problem.empty()) engine->log().Error(problem);
  engine->system().OpenUrl(links.*page);
}

}  // namespace tobira
