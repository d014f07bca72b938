/*
 * Gives a test its own data folder for as long as a TempDataFolder lives, and reads and writes
 * whole files as raw bytes. The constructor points DataFolder at the new folder; the destructor
 * closes the store, lifts the override and deletes everything.
 */
#pragma once
// A fresh data folder per test: tests run in parallel processes, so none may
// share a path.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

namespace siphon {

class TempDataFolder {
  public:
    TempDataFolder() {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "siphon-XXXXXX").string();
        // mkdtemp replaces the X's inside the string, so the path is taken from it afterwards.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
        DataFolder::SetOverride(path_);
    }
    ~TempDataFolder() {
        // Comes first because the store may still have files open in this folder.
        PlayerPrefs::Close();
        DataFolder::SetOverride({});
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadWhole(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace siphon
