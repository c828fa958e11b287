/*
 * Calls the register function of each consent component in turn, so one call adds them all.
 */
#include "consent/register.h"

#include "consent/country_chooser.h"
#include "consent/gdpr_system.h"
#include "consent/sys_info.h"
#include "consent/text_localizer.h"

namespace tobira {

void RegisterConsentTypes(host::Registry& r) {
  RegisterGdprSystem(r);
  RegisterExample(r);
  RegisterTextLocalizer(r);
  RegisterSysInfo(r);
}

}  // namespace tobira
