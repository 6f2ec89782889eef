// An event script ("Stage/before11.txt"): any bytes load without harm, into
// a script whose pages, speakers and portraits the message window can use as
// they are; every page is then drawn as the event scene draws it.
#include <cstring>

#include "drive_loaded.h"
#include "event/event_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Stage/before11.txt", data, size);
  static EventScript script;
  FUZZ_CHECK(LoadEventScriptFile(&script, "Stage/before11.txt"));
  FUZZ_CHECK(script.lastPage >= -1 && script.lastPage < kScriptPageRoom);
  FUZZ_CHECK(script.actorCount >= 0 && script.actorCount <= kScriptActorRoom);
  for (int page = 0; page <= script.lastPage; ++page) {
    FUZZ_CHECK(std::memchr(script.pages[page], '\0', kScriptPageBytes) != nullptr);
    FUZZ_CHECK(std::memchr(script.pagesUtf8[page], '\0', kScriptPageUtf8Bytes) != nullptr);
  }
  DrawEveryScriptPage(&script);
  return 0;
}
