#pragma once
// Number and date texts must not depend on the user's locale (Qt switches the process to it).
#include <locale.h>

namespace platform {

// The "C" locale, made once; use with the *_l functions or uselocale.
locale_t cLocale();

// Makes the C locale current on this thread for the lifetime of the object.
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

}  // namespace platform
