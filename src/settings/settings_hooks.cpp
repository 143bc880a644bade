/*
 * Defines the two settings hooks; each is given its own identifier as its name.
 */
#include "settings/settings_hooks.h"

Hook<void(const std::string& pfad, bool programmEndet)> DateiNichtGeschrieben{"DateiNichtGeschrieben"};
Hook<void(const std::string& pfad, const std::string& kopie)> EinstellungenErsetzt{"EinstellungenErsetzt"};
