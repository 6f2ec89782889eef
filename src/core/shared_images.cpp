#include "core/shared_images.h"

namespace {
// Handles 0 are no pictures: every draw of them does nothing.
const SharedImages kNoImages{};
const SharedImages* g_images = nullptr;
}  // namespace

void InstallSharedImages(const SharedImages* images) { g_images = images; }

const SharedImages& TheSharedImages() { return g_images != nullptr ? *g_images : kNoImages; }
