#pragma once
// The placeholders of the page templates (".vorl"): "{001}" to "{004}" stand where a value of the
// generated page goes.
//
// The rule, applied to each line of a template: only the line's first "{" counts, and only when
// it is not the line's first character. The three characters after it are read as a number
// (integer rule of the program's files: 0 without digits), and the "{" and the four characters
// after it, whatever they are, give way to the value of that number. A number without a value
// gives "!PARSER-ERROR!". So the templates hold no other "{" than their placeholders.
#include <functional>
#include <string>

inline constexpr const char* ParserFehler = "!PARSER-ERROR!";

// The rule with the values that wertFuer gives for a number (called only when the line has a
// placeholder).
std::string ErsetzePlatzhalter(const std::string& line, const std::function<std::string(int n)>& wertFuer);

// The lesson page: 1 the lesson's name, 2 its description, in the current language with English
// as fallback; file is the lesson file's name in the user folder. A lesson without them gets the
// default texts.
std::string ParseLektionZeile(const std::string& line, const std::string& file);

// The result page: 1 the lesson read last, 2 the bars worked (the questions asked, after a
// listening exercise), 3 the overall average as the main window shows it ("075%"), 4 the grade
// word.
std::string ParseBewertungZeile(const std::string& line);

// The fixed German grade word of the result page for an overall average in percent.
std::string BewertungsWort(int durchschnitt);
