#pragma once
// The pages the program writes into its data folder and shows in the info window and the lesson
// browser: the lesson page "Lektion.html", the result page "Bewertung.html", and the copies of the
// information page and the manual in the current language.
//
// The pages are made from the templates of the built-in archive (see page_placeholders.h), a
// line at a time, and written as UTF-8 with a matching charset declaration (the lessons' names
// and descriptions come in any of the three languages).
#include <string>

// Writes "Lektion.html" for the lesson file of that name in the user folder, from the narrow
// template "LektionHtml.vorl" (wide 0) or the wide one "LektionHtmlBreit.vorl"; the template's
// "{{tokens}}" in the current language. False when the template cannot be read or the page
// cannot be written (the page in the data folder then stays as it was).
bool WriteLektionHtml(const std::string& file, int wide);

// Writes "Bewertung.html" from "Bewertung.vorl" with the lesson read last, the bars worked and
// the overall average of the exercise now closing. False as above.
bool WriteBewertungHtml();

// Copies the current language's version of a fixed page (name + ".en", ".de" or ".cz") out of
// the built-in archive into the data folder under name: 1 when copied; 0 when the archive has no
// such version (or the language has no suffix), and the data folder keeps the page it had.
int CopyLanguageHtml(const std::string& name);
