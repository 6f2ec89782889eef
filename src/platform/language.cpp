/*
 * Keeps the chosen data language and works out a language from a settings text or from the
 * system's preferred locales. Settings lines are split at '\n' and trimmed of spaces, tabs and
 * '\r' before ParseLanguage checks the value. Locale codes are matched on their lowercased
 * language part. SystemLanguage gathers SDL's list and hands it to LanguageFromPreferred.
 */
#include "platform/language.h"

#include <SDL.h>

#include <cctype>
#include <cstring>

namespace kit {

namespace {

// Japanese until SetDataLanguage is called, while LanguageFromPreferred falls back to English.
Language g_language = Language::kJapanese;

// The language part of a locale code: up to the first "_", "-" or ".".
bool IsLanguage(const char* code, const char* language) {
  if (code == nullptr) return false;
  const std::size_t n = std::strlen(language);
  // Compares the lowercased code with `language`, which must itself be lowercase. A code shorter
  // than `language` fails at its '\0'. For example, "EN-us" against "en" matches and ends at '-',
  // so it is true, but "eng" fails on the final 'g'.
  for (std::size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(code[i])) != language[i]) return false;
  }
  const char end = code[n];
  return end == '\0' || end == '_' || end == '-' || end == '.' || end == '@';
}

std::string Trim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t\r");
  // A line that is all blanks trims to empty.
  if (b == std::string::npos) return "";
  // For example, "  en \r" gives "en", so settings files with CR LF endings still parse.
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

bool ParseLanguage(const std::string& text, Language* language) {
  if (text == "ja") {
    *language = Language::kJapanese;
  } else if (text == "en") {
    *language = Language::kEnglish;
  } else {
    return false;
  }
  return true;
}

bool ParseLanguageLine(const std::string& text, Language* language) {
  bool found = false;
  Language last = Language::kJapanese;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || Trim(line.substr(0, eq)) != "language") continue;
    // Every "language" line overwrites `found`. So "language=en\nlanguage=xx" returns false,
    // because the invalid last line wins even though an earlier line was valid.
    found = ParseLanguage(Trim(line.substr(eq + 1)), &last);
  }
  if (found) *language = last;
  return found;
}

const char* LanguageCode(Language language) { return language == Language::kEnglish ? "en" : "ja"; }

Language LanguageFromPreferred(const char* const* codes, int count) {
  for (int i = 0; codes != nullptr && i < count; ++i) {
    if (IsLanguage(codes[i], "ja")) return Language::kJapanese;
    if (IsLanguage(codes[i], "en")) return Language::kEnglish;
  }
  return Language::kEnglish;
}

Language SystemLanguage() {
  constexpr int kMaxLocales = 16;
  const char* codes[kMaxLocales];
  int count = 0;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  // SDL ends its list with an entry whose language is null, and at most 16 entries are taken. A
  // null list gives count 0, which means English.
  for (const SDL_Locale* l = locales; l != nullptr && l->language != nullptr && count < kMaxLocales; ++l) {
    codes[count++] = l->language;
  }
  const Language language = LanguageFromPreferred(codes, count);
  // `codes` points into `locales`, so the list is freed only after LanguageFromPreferred has read
  // it.
  SDL_free(locales);
  return language;
}

void SetDataLanguage(Language language) { g_language = language; }
Language DataLanguage() { return g_language; }

const char* LanguageFolder(Language language) { return language == Language::kEnglish ? "lang/en" : ""; }

}  // namespace kit
