/*
 * Keeps one process-wide table of playable clips by name, plus the set of names already reported
 * as missing. Register lets in only clips that pass Problem(), so whatever Get hands out had a
 * valid format when it was added. Neither table is locked.
 */
#include "engine/audio/AudioClips.h"

#include <map>
#include <set>

#include "engine/core/Log.h"

namespace siphon {
namespace {

struct Library {
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing;
};

// Created on first use, so clips can be registered even while other static objects are still being
// set up.
Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

bool AudioClips::Register(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        Log::Warn("AudioClips: refused a null clip");
        return false;
    }
    if (clip->name.empty()) {
        Log::Warn("AudioClips: refused a clip without a name");
        return false;
    }
    if (const char* problem = clip->Problem()) {
        Log::Warn("AudioClips: refused clip '{}': it {}", clip->name, problem);
        return false;
    }
    Library& library = TheLibrary();
    // A name that now has a clip no longer belongs among the missing ones.
    library.reportedMissing.erase(clip->name);
    // std::move is only a cast; the pointer is handed over inside the assignment, after the key
    // has been read from the clip.
    library.clips[clip->name] = std::move(clip);
    return true;
}

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view name) {
    Library& library = TheLibrary();
    if (auto it = library.clips.find(name); it != library.clips.end()) return it->second;
    // A missing clip is asked for again on every play; one line is enough.
    if (library.reportedMissing.emplace(name).second)
        Log::Warn("AudioClips: no clip named '{}'", name);
    return nullptr;
}

bool AudioClips::Has(std::string_view name) {
    return TheLibrary().clips.find(name) != TheLibrary().clips.end();
}

// The names come out sorted, since the map is ordered by key.
std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& [name, clip] : TheLibrary().clips) names.push_back(name);
    return names;
}

}  // namespace siphon
