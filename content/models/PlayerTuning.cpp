/*
 * Turns the text of player.json into a PlayerTuning, one named section at a time. Each section is
 * read first and some of its numbers are then raised to a floor, so absent or tiny values still
 * leave a usable struct. The work happens on a copy that replaces the caller's struct at the end.
 * TunedPlayerTuning does this once, on its first call, and hands out the same constant result
 * afterwards.
 */
#include "content/models/PlayerTuning.h"

#include <algorithm>
#include <vector>

#include "content/ContentAssets.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace siphon {
namespace {

// Keeps bare pointers into the parsed tree, so the root Json must outlive it. A null object stands
// for an absent section: reads then change nothing, while AtLeast still checks the field.
class Section {
  public:
    Section(const Json* object, const char* name) : object_(object), name_(name) {}

    template <class T>
    void Read(const char* key, T& field) {
        const Json* member = object_ ? JsonFind(*object_, key) : nullptr;
        if (member && !JsonGet(*member, field)) Warn(key, "has the wrong type");
    }
    template <int N>
    void ReadVector(const char* key, glm::vec<N, float>& field) {
        const Json* member = object_ ? JsonFind(*object_, key) : nullptr;
        if (!member) return;
        // Decoded into a temporary first, so a list of the wrong length, say two numbers for a
        // Vec3, leaves all components as they were.
        std::vector<float> values;
        if (!JsonGet(*member, values) || values.size() != N) {
            Warn(key, "must be a list of numbers of the vector's size");
            return;
        }
        for (int i = 0; i < N; ++i) field[i] = values[i];
    }
    void AtLeast(const char* key, float& field, float least) {
        if (field >= least) return;
        Warn(key, "is too small");
        field = least;
    }

  private:
    void Warn(const char* key, const char* why) const {
        Log::Warn("player.json: \"{}.{}\" {}; keeping a sane value", name_, key, why);
    }
    const Json* object_;
    const char* name_;
};

}  // namespace

bool ParsePlayerTuning(std::string_view text, PlayerTuning& out) {
    Json root;
    std::string error;
    if (!JsonParse(text, root, error) || !root.is_object()) {
        Log::Error("player.json is not usable ({}); the player keeps its defaults",
                   error.empty() ? "not an object" : error);
        return false;
    }
    // Starting from the caller's values is what lets absent keys keep their defaults.
    PlayerTuning t = out;
    Section body(JsonFind(root, "body"), "body");
    body.Read("mass", t.mass);
    body.Read("drag", t.drag);
    body.Read("radius", t.bodyRadius);
    body.Read("height", t.bodyHeight);
    body.Read("moveSpeed", t.moveSpeed);
    // Floors come after the reads, or a value from the file could slip below them; a mass of 0
    // ends as 0.01.
    body.AtLeast("mass", t.mass, 0.01f);
    body.AtLeast("drag", t.drag, 0.0f);
    body.AtLeast("radius", t.bodyRadius, 0.05f);

    Section camera(JsonFind(root, "camera"), "camera");
    camera.Read("rise", t.cameraRise);
    camera.ReadVector("offset", t.cameraOffset);
    camera.Read("smooth", t.cameraSmooth);
    camera.Read("fieldOfView", t.fieldOfView);
    camera.Read("lookAhead", t.lookAhead);
    camera.ReadVector("restBox", t.restBox);
    camera.ReadVector("rimMargin", t.rimMargin);
    camera.AtLeast("smooth", t.cameraSmooth, 0.01f);

    Section vacuum(JsonFind(root, "vacuum"), "vacuum");
    vacuum.Read("diggerRadius", t.diggerRadius);
    vacuum.ReadVector("diggerCenter", t.diggerCenter);
    vacuum.Read("suctionVel", t.suctionVel);
    vacuum.Read("shapeZ", t.shapeZ);
    vacuum.Read("shapeRad", t.shapeRad);
    vacuum.Read("uDEccentricity", t.uDEccentricity);
    vacuum.ReadVector("sinFrequency", t.sinFrequency);
    vacuum.ReadVector("sinMultiplier", t.sinMultiplier);
    vacuum.Read("suctionRate", t.suctionRate);
    vacuum.Read("suctionMaxParticles", t.suctionMaxParticles);
    vacuum.AtLeast("diggerRadius", t.diggerRadius, 0.05f);
    vacuum.AtLeast("suctionVel", t.suctionVel, 0.1f);
    vacuum.AtLeast("shapeZ", t.shapeZ, 0.1f);
    // Clamped without a warning: 0 becomes 1 and 5000 becomes 2000.
    t.suctionMaxParticles = std::clamp(t.suctionMaxParticles, 1, 2000);

    Section pets(JsonFind(root, "pets"), "pets");
    pets.ReadVector("pet1Point", t.pet1Point);
    pets.ReadVector("pet2Point", t.pet2Point);
    out = t;
    return true;
}

const PlayerTuning& TunedPlayerTuning() {
    static const PlayerTuning tuning = [] {
        PlayerTuning t;
        // The result can be ignored, since a failed parse leaves t at its defaults.
        if (auto text = AssetText("player.json")) ParsePlayerTuning(*text, t);
        return t;
    }();
    return tuning;
}

}  // namespace siphon
