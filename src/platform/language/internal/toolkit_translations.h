#pragma once
// The toolkit's own texts (the file requester's labels and buttons, the standard buttons of
// message boxes) in the program's language, from the translations the toolkit ships; the
// toolkit's dates, sizes and file type names in that language's conventions.
#include <string>

namespace platform {

// Installs the toolkit's translations for the language code ("de", "cs"), replacing those of the
// language before; the empty code (English) removes them. False when the toolkit has no
// translation for the code, which leaves its English texts, and before the toolkit is started.
bool setToolkitLanguage(const std::string& code);

}  // namespace platform
