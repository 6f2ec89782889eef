// The language: the first start's choice from the system's preferred
// languages, the language line of display.cfg, and data files of the
// language's folder read before the base ones.
#include "platform/language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/kit.h"

namespace {

TEST(Language, FirstStartFollowsThePreferredLanguages) {
  using L = kit::Language;
  const struct {
    std::vector<const char*> preferred;
    L language;
  } cases[] = {
      {{"ja"}, L::kJapanese},
      {{"ja_JP"}, L::kJapanese},
      {{"JA-jp"}, L::kJapanese},
      {{"en_US", "ja"}, L::kEnglish},
      {{"ja", "en"}, L::kJapanese},
      {{"fr", "ja", "en"}, L::kJapanese},  // the first one the game has
      {{"fr", "en", "ja"}, L::kEnglish},
      {{"de", "fr"}, L::kEnglish},  // none the game has
      {{}, L::kEnglish},
      {{"jav"}, L::kEnglish},  // Javanese is not Japanese
      {{"", "ja"}, L::kJapanese},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const char* p : c.preferred) label += std::string(p) + ",";
    EXPECT_EQ(kit::LanguageFromPreferred(c.preferred.data(), static_cast<int>(c.preferred.size())), c.language)
        << label;
  }
  EXPECT_EQ(kit::LanguageFromPreferred(nullptr, 3), L::kEnglish);
}

TEST(Language, DisplayFileKeepsTheLanguageAndIgnoresADamagedLine) {
  const struct {
    const char* text;
    bool kept;
    kit::Language language;
  } cases[] = {
      {"width=800\nlanguage=en\n", true, kit::Language::kEnglish},
      {"language=ja\n", true, kit::Language::kJapanese},
      {"scale=sharp\r\n language = en \r\n", true, kit::Language::kEnglish},
      {"language=ja\nlanguage=en\n", true, kit::Language::kEnglish},  // the last line counts
      {"language=en\nlanguage=fr\n", false, kit::Language::kJapanese},
      {"language=EN\n", false, kit::Language::kJapanese},  // damaged: the system's choice applies
      {"language=english\n", false, kit::Language::kJapanese},
      {"language=\n", false, kit::Language::kJapanese},
      {"languages=en\n", false, kit::Language::kJapanese},
      {"width=800\nheight=600\n", false, kit::Language::kJapanese},  // a file from before languages
      {"", false, kit::Language::kJapanese},
  };
  for (const auto& c : cases) {
    kit::Language language = kit::Language::kEnglish;
    EXPECT_EQ(kit::ParseLanguageLine(c.text, &language), c.kept) << c.text;
    // A file that keeps no language leaves the value as it was.
    EXPECT_EQ(language, c.kept ? c.language : kit::Language::kEnglish) << c.text;
  }
  // The display settings read past the language line.
  EXPECT_EQ(kit::ParseDisplaySettings("width=800\nlanguage=en\nheight=600\n").height, 600);
}

class LanguageFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.File("Stage/script.txt", "base");
    scratch.File("Stage/only_base.txt", "base");
    scratch.File("Image/title.png", "base");
    scratch.File("lang/en/Stage/script.txt", "english");
    scratch.File("lang/en/image/TITLE.PNG", "english");
    scratch.File("lang/en/Stage/folder.txt/x", "");  // a folder where a file is asked for
    scratch.File("Stage/folder.txt", "base");
    kit::SetDataDirectory(scratch.path.string());
  }
  void TearDown() override { kit::SetDataLanguage(kit::Language::kJapanese); }
  std::string Read(const char* path) {
    const int f = kit::OpenDataFile(path, 0);
    if (f == 0) return "(missing)";
    char line[64];
    kit::ReadDataLine(line, sizeof line, f);
    kit::CloseDataFile(f);
    return line;
  }
  ScratchDir scratch;
};

TEST_F(LanguageFolder, LanguageFilesComeFirstAndTheBaseFillsIn) {
  const struct {
    const char* path;
    const char* japanese;
    const char* english;
  } cases[] = {
      {"Stage/script.txt", "base", "english"},
      {"stage/SCRIPT.txt", "base", "english"},  // any case, in either folder
      {"Image/title.png", "base", "english"},
      {"Stage/only_base.txt", "base", "base"},  // missing in English: the base file
      {"Stage/folder.txt", "base", "base"},
      {"Stage/none.txt", "(missing)", "(missing)"},
  };
  for (const auto& c : cases) {
    kit::SetDataLanguage(kit::Language::kJapanese);
    EXPECT_EQ(Read(c.path), c.japanese) << c.path;
    kit::SetDataLanguage(kit::Language::kEnglish);
    EXPECT_EQ(Read(c.path), c.english) << c.path;
  }
}

TEST_F(LanguageFolder, FoldersAreAlwaysTheBaseOnes) {
  kit::SetDataLanguage(kit::Language::kEnglish);
  EXPECT_EQ(kit::ResolveDataPath("Stage"), (scratch.path / "Stage").string());
  EXPECT_EQ(kit::ResolveDataPath("image"), (scratch.path / "Image").string());
}

}  // namespace
