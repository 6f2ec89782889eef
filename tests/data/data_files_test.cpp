// The sample data directory: every file the game asks for exists in its format,
// music loops join seamlessly, scripts and achievement names keep to their
// formats' limits, and the generator writes the same bytes every run.
#include <gtest/gtest.h>
#include <iconv.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data_tables.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "save/temp_dir.h"
#include "shell/game_record.h"
#include "shell/sound_table.h"
#include "stage/stage_files.h"

namespace {

using datatest::DataDir;
using datatest::ReadAll;
using datatest::SplitLines;

// Wraps the kit's resolver so the tests can pass std::string paths; every caller here treats an
// empty result as a file that could not be found.
std::string Resolve(const std::string& path) { return kit::ResolveDataPath(path.c_str()); }

// Pictures the shell loads at start-up (batches 1 to 8) and the loading picture.
std::vector<std::string> SharedImageNames() {
  // Fixed names are listed as they are spelled on disk. The case of the extension differs between
  // files (".PNG" against ".png"), so a lookup on a case-sensitive file system checks that
  // spelling too.
  std::vector<std::string> names = {
      "nowload.png",
      "dummy.png",
      "title.png",
      "korvane-logo.png",
      "font_ready.png",
      "font_go.png",
      "font_miss.png",
      "font_stageclear.png",
      "messagebox_balloon.png",
      "stage_route.png",
      "stage_route_tate.png",
      "stage_point.png",
      "stage_point_light.png",
      "stage_point_white.png",
      "secret_bl.png",
      "secret_gt.png",
      "secret_lbl.png",
      "Unit09.PNG",
      "player_stand1.png",
      "player_large.png",
      "Unit01.png",
      "harry.png",
      "nector.png",
      "fueki.png",
      "sality.png",
      "muses.png",
      "rei.png",
      "mother.png",
      "researcher.png",
      "boss6_0.png",
      "lastboss.png",
      "gang.png",
      "bg_prolog.png",
      "message_icon.PNG",
      "Black.png",
      "white.png",
      "score_plate.png",
      "score_next.png",
      "menu_confing_base.png",
      "menu_animalchange.png",
      "menu_animalchange_cursor.png",
      "playinfo_panel.png",
      "scoreview_panel.png",
      "scoreview_content.png",
      "normal_panel.png",
      "askdif_easy.png",
      "askdif_normal.png",
      "askdif_hard.png",
      "askdif_easy_s.png",
      "askdif_normal_s.png",
      "askdif_hard_s.png",
      "askdif_notion.png",
      "grade.png",
      "scoreview_left1.png",
      "scoreview_left2.png",
      "scoreview_right1.png",
      "scoreview_right2.png",
      "scoreview_star1.png",
      "scoreview_star2.png",
      "scoreview_star3.png",
      "score_rank_s.png",
      "score_rank_a.png",
      "score_rank_b.png",
      "score_rank_c.png",
      "bg_sea2-1.PNG",
  };
  // Adds one name per number from `from` to `to` inclusive, formatted with printf, so
  // "animal%02d.png" over 1..7 gives animal01.png to animal07.png; the 64-byte buffer bounds each
  // name.
  auto range = [&](const char* fmt, int from, int to) {
    char buf[64];
    for (int i = from; i <= to; ++i) {
      std::snprintf(buf, sizeof buf, fmt, i);
      names.push_back(buf);
    }
  };
  range("menu%d.png", 1, 17);
  range("messagebox_%d.png", 1, 5);
  range("messagebox_name_%d.png", 1, 4);
  range("stageselect_bg_%d.PNG", 1, 8);
  range("number_%d.png", 0, 9);
  range("menu_config_cursor%d.png", 1, 4);
  range("equip%d.png", 1, 3);
  range("animal%02d.png", 1, 7);
  range("ending%d.png", 1, 6);
  // Every shared picture lives under Image/, so the prefix is added once here, after the numbered
  // names are appended.
  for (std::string& n : names) n = "Image/" + n;
  return names;
}

// Stage files, world tables, achievements and event scripts the game opens.
std::vector<std::string> TextFileNames() {
  std::vector<std::string> names = {"Stage/achievements.txt", "Stage/secretevent.txt", "Stage/epilogue1.txt",
                                    "Stage/epilogue2.txt",    "Stage/before61_2.txt",  "Stage/after24_2.txt",
                                    "Stage/after44_2.txt",    "Stage/after44_3.txt",   "Stage/after44_4.txt",
                                    "Stage/after64_1.txt",    "Stage/after64_2.txt"};
  char buf[64];
  // World tables world01.txt to world08.txt, numbered with two digits.
  for (int w = 1; w <= 8; ++w) {
    std::snprintf(buf, sizeof buf, "Stage/world%02d.txt", w);
    names.push_back(buf);
  }
  // Walks a 9 by 11 grid of world and stage numbers and keeps only the stages that exist.
  for (int w = 1; w <= 9; ++w)
    for (int s = 1; s <= 11; ++s) {
      // Worlds 1-7 keep stages 1-4, world 8 keeps 1 and 11, and world 9 keeps 5-9. That gives 28 +
      // 2 + 5 = 35 stages, and two paths each through d = 0 and 1, so 70 paths.
      bool exists = (w <= 7 && s <= 4) || (w == 8 && (s == 1 || s == 11)) || (w == 9 && s >= 5 && s <= 9);
      if (!exists) continue;
      for (int d : {0, 1}) {
        char path[kTextBufferSize];
        StageFilePath(path, w, s, d);
        names.push_back(path);
      }
    }
  // The before-events that hand over a rescued animal.
  for (const char* n : {"before13", "before21", "before31", "before32", "before41", "before42", "after24", "after44",
                        "after64", "before61"})
    names.push_back(std::string("Stage/") + n + ".txt");
  return names;
}

class DataFilesTest : public testing::Test {
 protected:
  // Each test resolves names against the directory DataDir gives, which is TOVELA_DATA when set
  // and "data" otherwise.
  void SetUp() override { kit::SetDataDirectory(DataDir()); }
};

TEST_F(DataFilesTest, EveryNamedFileExistsInItsFormat) {
  std::vector<std::string> images = SharedImageNames();
  // The stage tables add their own pictures to the shared ones, so both lists go through the same
  // PNG check.
  for (const std::string& n : StageAssetImagePaths()) images.push_back(n);
  // A short list means the tables were not read at all; asserting here stops the test before it
  // passes on the shared pictures alone.
  ASSERT_GT(StageAssetImagePaths().size(), 100u) << "the stage tables were not found in " << DataDir();
  for (const std::string& n : images) {
    std::string path = Resolve(n), bytes;
    ASSERT_FALSE(path.empty()) << n;
    ASSERT_TRUE(ReadAll(path, &bytes)) << n;
    // Only the first eight bytes are compared, against the standard PNG file signature; the rest
    // of the picture is not decoded.
    EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << n << " is not a PNG";
  }
  for (const std::string& n : StageTablePaths()) EXPECT_FALSE(Resolve(n).empty()) << n;
  for (const std::string& n : TextFileNames()) EXPECT_FALSE(Resolve(n).empty()) << n;
  for (const EffectRow& row : kEffectRows) {
    std::string name = std::string("Sound/se/") + row.file, bytes;
    std::string path = Resolve(name);
    ASSERT_FALSE(path.empty()) << name;
    ASSERT_TRUE(ReadAll(path, &bytes));
    // 44 bytes is the canonical RIFF/WAVE header; the offsets read below assume that layout.
    ASSERT_GE(bytes.size(), 44u) << name;
    // Little-endian 16-bit read at a byte offset; the 32-bit sample rate at offset 24 is put
    // together from two of these.
    auto u16 = [&](size_t at) { return int(uint8_t(bytes[at])) | int(uint8_t(bytes[at + 1])) << 8; };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF") << name;
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ") << name;
    // Offset 20 holds the audio format, and 1 means uncompressed PCM; offset 34 holds the bits per
    // sample.
    EXPECT_EQ(u16(20), 1) << name << ": PCM";
    EXPECT_EQ(u16(34), 16) << name << ": 16-bit";
    EXPECT_EQ(u16(24) | u16(26) << 16, 44100) << name;
    // At 44100 Hz, 10 ms is 441 samples, and at 16 bits that is 882 bytes of mono data beyond the
    // header.
    EXPECT_GT(bytes.size(), 44u + 2 * 441) << name << " is shorter than 10 ms";
  }
}

// The shell's own loader over the data set: every shared picture it asks for
// loads. Only index 0 of the arrays numbered like their files, and the animal
// kinds 0 and 8..10, which have no picture, stay -1.
TEST_F(DataFilesTest, EverySharedPictureTheShellLoadsExists) {
  // Headless mode lets the platform start without a window, so the shell's loader can run in a
  // test.
  kit::SetHeadless(true);
  ASSERT_EQ(kit::PlatformInit(), 0);
  auto game = std::make_unique<GameRecord>();
  for (int batch = 1; batch <= kSharedImageBatchCount; ++batch) LoadSharedImageBatch(game.get(), batch);
  const SharedImages& im = game->images;
  // Index 0 of each array numbered like its files (menu1.png onward) is never loaded, so it may
  // stay -1.
  std::set<const int*> unused = {&im.menu[0],           &im.messageBox[0],    &im.messageBoxName[0],
                                 &im.worldMapBg[0],     &im.configCursor[0],  &im.scoreViewLeft[0],
                                 &im.scoreViewRight[0], &im.scoreViewStar[0], &im.ending[0]};
  for (int kind : {0, 8, 9, 10}) {
    const int* first = &im.animalImages[kind].id;
    // Every int making up the ImageInfo of an animal kind without a picture is exempt, not just
    // its id.
    for (int k = 0; k < int(sizeof(ImageInfo) / sizeof(int)); ++k) unused.insert(first + k);
  }
  static_assert(sizeof(SharedImages) % sizeof(int) == 0, "the record holds only ints");
  // Viewing the record as a flat array of ints checks every field without naming each one; the
  // static_assert above guarantees the record divides into whole ints.
  const int* words = reinterpret_cast<const int*>(&im);
  for (int k = 0; k < int(sizeof(SharedImages) / sizeof(int)); ++k) {
    if (unused.count(words + k) == 0) {
      EXPECT_NE(words[k], -1) << "int " << k << " of the shared pictures";
    }
  }
  EXPECT_NE(game->offscreenImage, -1);
  kit::PlatformEnd();
}

// Reads n mono samples at a sample position of an open Vorbis stream.
std::vector<float> SamplesAt(OggVorbis_File* vf, ogg_int64_t at, int n) {
  std::vector<float> out;
  // A failed seek returns an empty vector, and the caller's size assertion then reports it.
  if (ov_pcm_seek(vf, at) != 0) return out;
  while (int(out.size()) < n) {
    float** pcm;
    int bitstream;
    // Requests only the samples still missing; one call may return fewer than asked, hence the
    // loop.
    long got = ov_read_float(vf, &pcm, n - int(out.size()), &bitstream);
    if (got <= 0) break;
    // Only channel 0 is kept, so a stereo file is judged by its first channel alone.
    out.insert(out.end(), pcm[0], pcm[0] + got);
  }
  return out;
}

TEST_F(DataFilesTest, MusicRunsPastItsLoopStartAndJoinsSeamlessly) {
  for (const MusicRow& m : kMusicRows) {
    std::string name = std::string("Sound/") + m.file;
    SCOPED_TRACE(name);
    std::string path = Resolve(name);
    ASSERT_FALSE(path.empty());
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0);
    EXPECT_EQ(ov_info(&vf, -1)->rate, 44100);
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The file must run at least one second (44100 samples) past the loop start, so the loop body
    // has that much length.
    EXPECT_GT(total, m.loopStart + 44100) << "the loop body lasts under a second";
    if (m.loopStart > 0) {
      // Looping goes from the last sample back to the loop start: the two must
      // meet like neighbouring samples, and the body must not fade out.
      std::vector<float> end = SamplesAt(&vf, total - 44100, 44100);
      std::vector<float> start = SamplesAt(&vf, m.loopStart, 4);
      ASSERT_EQ(end.size(), 44100u);
      ASSERT_EQ(start.size(), 4u);
      // The last sample is followed at playback by the loop start's sample; a jump of 0.25 or more
      // on the float scale would be heard as a click.
      EXPECT_LT(std::fabs(end.back() - start[0]), 0.25f);
      double energy = 0;
      for (float v : end) energy += v * v;
      // Root mean square of the last second; below 0.01 the music has faded out before it loops
      // back.
      EXPECT_GT(std::sqrt(energy / end.size()), 0.01) << "silent before the loop point";
    }
    ov_clear(&vf);
  }
}

bool ValidShiftJis(const std::string& bytes) {
  // CP932 is the Windows form of Shift JIS; a converter that cannot be opened counts as a failure.
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == (iconv_t)-1) return false;
  // Each CP932 character of one or two bytes becomes at most three UTF-8 bytes, so this buffer
  // leaves no room for an out-of-space error; only a bad or incomplete sequence makes iconv fail.
  std::string out(bytes.size() * 3 + 8, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size(), outLeft = out.size();
  char* o = out.data();
  bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != (size_t)-1;
  iconv_close(cd);
  return ok;
}

TEST_F(DataFilesTest, ScriptsKeepToTheirFormat) {
  const std::set<std::string> speakers = {"tovela", "system", "muses",  "gang",     "harry",
                                          "nector", "sality", "fueki",  "rei",      "resercher",
                                          "mother", "secret", "father", "lastboss", "bossgang"};
  int scripts = 0;
  // Scripts are picked by name prefix, the same rule the English language test uses.
  for (const auto& entry : std::filesystem::directory_iterator(DataDir() + "/Stage")) {
    std::string file = entry.path().filename().string();
    bool script = file.rfind("before", 0) == 0 || file.rfind("after", 0) == 0 || file == "secretevent.txt" ||
                  file.rfind("epilogue", 0) == 0;
    if (!script) continue;
    ++scripts;
    SCOPED_TRACE(file);
    std::string bytes;
    ASSERT_TRUE(ReadAll(entry.path().string(), &bytes));
    EXPECT_TRUE(ValidShiftJis(bytes));
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        // Every LF must be preceded by CR, so the check also catches a file mixing both line ends.
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line end without CR at byte " << i;
      }
    }
    std::vector<std::string> lines = SplitLines(bytes);
    size_t i = 0;
    std::vector<std::pair<std::string, int>> actors;  // speaker, y
    // Header lines run until "-----" and each has the form name:...,y; a trailing 'R' is dropped
    // from the name before it is looked up.
    for (; i < lines.size() && lines[i] != "-----"; ++i) {
      size_t colon = lines[i].find(':'), comma = lines[i].find(',');
      ASSERT_NE(colon, std::string::npos) << lines[i];
      ASSERT_NE(comma, std::string::npos) << lines[i];
      std::string name = lines[i].substr(0, colon);
      if (!name.empty() && name.back() == 'R') name.pop_back();
      EXPECT_TRUE(speakers.count(name)) << name;
      actors.push_back({name, std::atoi(lines[i].c_str() + comma + 1)});
    }
    ASSERT_LT(i, lines.size()) << "no \"-----\" line";
    EXPECT_LE(actors.size(), 10u);
    // The message tail divides by the actor's height less 209 (left) or 221 (right).
    for (auto& [name, y] : actors) EXPECT_TRUE(y != 209 && y != 221) << name;
    int pages = 0, pageBytes = 0;
    for (++i; i < lines.size(); ++i) {
      // The 249-byte limit holds for every line after the header, page markers included.
      EXPECT_LE(lines[i].size(), 249u) << lines[i];
      // A line starting with '-' opens a page and names its speaker; the text lines that follow
      // are counted against that page.
      if (!lines[i].empty() && lines[i][0] == '-') {
        ++pages;
        pageBytes = 0;
        EXPECT_TRUE(speakers.count(lines[i].substr(1))) << lines[i];
      } else {
        ASSERT_GT(pages, 0) << "text before the first page";
        // One byte is added for the line's newline. Four lines of 249 bytes take 4 × 250 = 1000
        // bytes and fit; a fifth would reach 1250, past the 1023 limit.
        pageBytes += int(lines[i].size()) + 1;
        EXPECT_LE(pageBytes, 1023);
      }
    }
    EXPECT_GE(pages, 1);
    EXPECT_LE(pages, 100);
  }
  // A directory with fewer than 20 scripts is taken as the wrong data set, not as one that passed.
  EXPECT_GE(scripts, 20);
}

TEST_F(DataFilesTest, AchievementNamesFillTwentyNineBlocks) {
  std::string bytes;
  ASSERT_TRUE(ReadAll(DataDir() + "/Stage/achievements.txt", &bytes));
  EXPECT_TRUE(ValidShiftJis(bytes));
  std::vector<std::string> lines = SplitLines(bytes);
  size_t i = 0;
  // The file is 29 blocks in sequence, each a count line followed by that many names.
  for (int slot = 0; slot < 29; ++slot) {
    ASSERT_LT(i, lines.size()) << "slot " << slot;
    int count = std::atoi(lines[i++].c_str());
    EXPECT_TRUE(count >= 1 && count <= 5) << "slot " << slot;
    for (int k = 0; k < count; ++k, ++i) {
      ASSERT_LT(i, lines.size()) << "slot " << slot;
      EXPECT_FALSE(lines[i].empty()) << "slot " << slot;
      EXPECT_LT(lines[i].size(), 256u) << "slot " << slot;
    }
  }
  // SplitLines adds no empty line for a final newline, so any line left here is extra content.
  EXPECT_EQ(i, lines.size()) << "lines after the 29th block";
}

TEST_F(DataFilesTest, GeneratorWritesTheSameBytesEveryRun) {
  // The text and the sound effects again into a fresh directory: each file
  // must equal the one the build generated.
  TempDir scratch("makedata-again");
  std::string out = scratch.File("out");
  // Runs the data generator on the content sources with only its text and effects targets, writing
  // into a scratch directory.
  std::string cmd = std::string("\"") + MAKEDATA_PATH + "\" \"" + CONTENT_DIR + "\" \"" + out + "\" text effects";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  int compared = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    std::string rel = std::filesystem::relative(e.path(), out).string(), a, b;
    ASSERT_TRUE(ReadAll(e.path().string(), &a));
    ASSERT_TRUE(ReadAll(DataDir() + "/" + rel, &b)) << rel;
    // Compared byte for byte against the same relative path in the data directory the build
    // produced.
    EXPECT_TRUE(a == b) << rel << " differs between runs";
    ++compared;
  }
  // Over 100 compared files confirms the generator really wrote its output rather than an almost
  // empty tree.
  EXPECT_GT(compared, 100);
  std::filesystem::remove_all(out);
}

TEST_F(DataFilesTest, GeneratorRefusesBrokenStageSources) {
  // Each source is one small stage on the real legend; a mistake in it must
  // fail the run (non-zero exit) instead of writing a broken stage file.
  auto map = [](const std::string& row11) {
    std::string rows;
    for (int i = 0; i < 11; ++i) rows += std::string(20, '.') + "\n";
    for (int i = 0; i < 3; ++i) rows += (i == 0 ? row11 + "\n" : "") + std::string(20, '#') + "\n";
    return "theme: 1\nrows:\n" + rows + "end\n";
  };
  struct Case {
    std::string name, source;
    bool ok;
  };
  const Case cases[] = {
      {"a good stage", map(".@..............G..."), true},
      {"an unknown map character", map(".@...?..........G..."), false},
      {"no start", map("................G..."), false},
      {"no gate", map(".@.................."), false},
      {"an unknown segment", "theme: 1\nuse nosuchsegment\n", false},
      {"a letter naming no template", "letter a nosuchtemplate\n" + map(".@...a..........G..."), false},
      {"a map smaller than the screen", "theme: 1\nrows:\n.@..G\n#####\nend\n", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir scratch("content");
    std::string content = scratch.File("content" + std::to_string(n++));
    std::filesystem::create_directories(content + "/stages");
    // Only the legend and segment files are copied, so each case's stage11.txt is the only stage
    // source in the run.
    for (const char* f : {"legend.txt", "segments.txt"})
      std::filesystem::copy_file(std::string(CONTENT_DIR) + "/stages/" + f, content + "/stages/" + f);
    std::ofstream(content + "/stages/stage11.txt") << c.source;
    std::string out = content + "/out";
    std::string cmd = std::string("\"") + MAKEDATA_PATH + "\" \"" + content + "\" \"" + out + "\" text 2>/dev/null";
    // Success must show both ways: exit status zero and the stage file written only for a good
    // source, and neither for a broken one.
    EXPECT_EQ(std::system(cmd.c_str()) == 0, c.ok);
    EXPECT_EQ(std::filesystem::exists(out + "/Stage/stage11.txt"), c.ok);
    std::filesystem::remove_all(content);
  }
}

}  // namespace
