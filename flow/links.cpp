/*
 * Looks up one address in the cached settings and passes it to the system service, doing nothing
 * when no engine is current.
 */
#include "flow/links.h"

#include "host/engine.h"

namespace tobira {

void OpenLink(std::string LinkSettings::*page) {
  host::Engine* engine = host::Engine::Current();
  if (!engine) return;
  std::string problem;
  const LinkSettings& links = LinksFor(engine->content_dir(), &problem);
  if (!problem.empty()) engine->log().Error(problem);
  engine->system().OpenUrl(links.*page);
}

}  // namespace tobira
