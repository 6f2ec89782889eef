// The size a picture file declares, read from its header before anything is
// decoded, and the largest picture the game decodes: a small file may declare
// a picture of gigabytes, which the decoder would try to allocate.
#pragma once

#include <string>

namespace kit {

// Pixels on either side; so at most 64 M pixels, 256 MB decoded.
constexpr int kMaxPictureSide = 8192;

// Width and height from the header of a PNG, BMP, JPEG or QOI file; false
// when the file cannot be read or is none of these.
bool ReadPictureSize(const std::string& path, long long* width, long long* height);
// True when the file is a picture of a known kind whose declared size is
// within the bound above.
bool PictureSizeAllowed(const std::string& path);

}  // namespace kit
