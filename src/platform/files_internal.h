// What the file code shares between its sources.
#pragma once

#include <string>

namespace kit {

#ifdef _WIN32
// UTF-8 to the system's wide characters and back; empty when the text is not UTF-8.
std::wstring WidePath(const char* path);
std::string Utf8Path(const wchar_t* path);
#endif

}  // namespace kit
