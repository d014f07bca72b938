/*
 * Checks which folder DataFolder picks from the environment and that it creates it. ScopedEnv
 * swaps HOME for the whole test and XDG_DATA_HOME for each case, restoring both on scope exit.
 */
#include <stdlib.h>

#include <optional>

#include "storage_temp_folder.h"

namespace siphon {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Kept as a bare pointer and used again in the destructor, so the name must outlive this
    // object.
    const char* name_;
    // Empty means the variable was unset, which differs from being set to "".
    std::optional<std::string> old_;
};

TEST(DataFolder, FollowsXdgThenHomeAndIsCreated) {
    TempDataFolder root;
    const std::string xdg = (root / "xdg").string();
    const std::string home = (root / "home").string();
    struct Case {
        const char* xdg;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {xdg.c_str(), root / "xdg" / "siphon"},
        {"relative/data", root / "home" / ".local" / "share" / "siphon"},
        {"", root / "home" / ".local" / "share" / "siphon"},
        {nullptr, root / "home" / ".local" / "share" / "siphon"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    // Cleared because an override would hide both variables.
    DataFolder::SetOverride({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // An absolute path is used; a relative, empty or unset one falls back to HOME.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        EXPECT_EQ(DataFolder::File("prefs.db"), c.expected / "prefs.db");
    }
    // The --data-dir override wins over both.
    DataFolder::SetOverride(root / "flag" / "nested");
    EXPECT_EQ(DataFolder::Path(), root / "flag" / "nested");
    EXPECT_TRUE(std::filesystem::is_directory(root / "flag" / "nested"));
}

}  // namespace
}  // namespace siphon
