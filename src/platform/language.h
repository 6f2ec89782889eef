// The language the game is shown in. Japanese is the base data set; another
// language keeps, in the folder "lang/<code>/" of the data directory, only the
// files that differ from the base ones (pictures with text, story scripts,
// tables of names and texts), and every data file is looked for there first.
#pragma once

#include <string>

namespace kit {

enum class Language { kJapanese, kEnglish };

// "ja" and "en"; false for anything else.
bool ParseLanguage(const std::string& text, Language* language);
// The language of a settings text of "key=value" lines: its "language" line
// (the last one, spaces around key and value ignored); false when there is
// none or its value is neither "ja" nor "en".
bool ParseLanguageLine(const std::string& text, Language* language);
const char* LanguageCode(Language language);

// The language of a list of preferred languages, most preferred first, each
// an ISO 639 code with or without a region ("ja", "en_GB", "en-US"): the
// first one the game has; English when none is.
Language LanguageFromPreferred(const char* const* codes, int count);
// LanguageFromPreferred over the system's preferred languages (SDL).
Language SystemLanguage();

// Data files of this language are read from its folder before the base data.
void SetDataLanguage(Language language);
Language DataLanguage();
// The folder of the language's files, relative to the data directory; empty
// for the base language.
const char* LanguageFolder(Language language);

}  // namespace kit
