#pragma once
// PNG files of frames.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace siphon {

/// Writes RGBA pixels, bottom row first as GL reads them, as a PNG with the
/// top row first. The file is replaced atomically; false (logged) on failure.
bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgbaBottomUp,
              int width, int height);

}  // namespace siphon
