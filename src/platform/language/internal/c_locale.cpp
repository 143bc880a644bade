/*
 * Creates the C locale on first call and returns that same handle afterwards.
 */
#include "platform/language/internal/c_locale.h"

namespace platform {

locale_t cLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace platform
