/*
 * Turns a bottom-up RGBA frame into an opaque PNG: it checks the size, flips the rows, encodes
 * into memory and only then hands the complete bytes to the atomic file write.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace siphon {

bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgbaBottomUp,
              int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // The sign tests come first, so a row size computed from a negative width is never relied on.
    if (width <= 0 || height <= 0 ||
        rgbaBottomUp.size() != row * static_cast<std::size_t>(height)) {
        Log::Error("Screenshot {} not written: no pixels to write", path.string());
        return false;
    }
    std::vector<std::uint8_t> topDown(rgbaBottomUp.size());
    // With height 3, output row 0 comes from source row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    rgbaBottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    // The frame's alpha is whatever blending left there; a screenshot is opaque.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    std::string png;
    // The encoder takes a plain function pointer, so the lambda captures nothing and receives the
    // string through context. It appends, since data may arrive in several pieces.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, topDown.data(),
                                static_cast<int>(row))) {
        Log::Error("Screenshot {} not written: PNG encoding failed", path.string());
        return false;
    }
    std::string error;
    if (!AtomicWriteFile(path, png, error)) {
        Log::Error("Screenshot {} not written: {}", path.string(), error);
        return false;
    }
    Log::Info("Screenshot written to {} ({}x{})", path.string(), width, height);
    return true;
}

}  // namespace siphon
