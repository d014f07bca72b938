/*
 * Turns the graphics.json asset into the settings the scene is drawn with. TunedGraphics starts
 * from the struct's defaults and lets ParseGraphicsSettings replace the fields that the text gives
 * validly. A missing field keeps its value silently and a bad one keeps it with a warning; only
 * text that is not a JSON object fails as a whole.
 */
#include "content/GraphicsTuning.h"

#include "content/ContentAssets.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace siphon {

bool ParseGraphicsSettings(std::string_view text, GraphicsSettings& out) {
    Json root;
    std::string error;
    if (!JsonParse(text, root, error) || !root.is_object()) {
        Log::Error("graphics.json is not usable ({}); the scene is drawn with the defaults",
                   error.empty() ? "not an object" : error);
        return false;
    }
    // Starts from the caller's values, so a key that is absent leaves its field as it was.
    GraphicsSettings s = out;
    if (const Json* samples = JsonFind(root, "msaaSamples")) {
        int value = 0;
        // The number goes through a local first, so one that parses but is out of range, such as
        // 32, never reaches the settings.
        if (JsonGet(*samples, value) && value >= 0 && value <= 16)
            s.msaaSamples = value;
        else
            Log::Warn("graphics.json: \"msaaSamples\" must be a whole number 0..16; keeping {}",
                      s.msaaSamples);
    }
    if (const Json* scale = JsonFind(root, "resolutionScale")) {
        float value = 0.0f;
        if (JsonGet(*scale, value) && value >= 0.5f && value <= 1.0f)
            s.resolutionScale = value;
        else
            Log::Warn("graphics.json: \"resolutionScale\" must be 0.5..1; keeping {}",
                      s.resolutionScale);
    }
    if (const Json* scale = JsonFind(root, "softwareResolutionScale")) {
        float value = 0.0f;
        if (JsonGet(*scale, value) && value >= 0.5f && value <= 1.0f)
            s.softwareResolutionScale = value;
        else
            Log::Warn("graphics.json: \"softwareResolutionScale\" must be 0.5..1; keeping {}",
                      s.softwareResolutionScale);
    }
    if (const Json* software = JsonFind(root, "multisampleInSoftware");
        software && !JsonGet(*software, s.multisampleInSoftware))
        Log::Warn("graphics.json: \"multisampleInSoftware\" must be true or false; keeping {}",
                  s.multisampleInSoftware);
    if (const Json* filter = JsonFind(root, "edgeFilter");
        filter && !JsonGet(*filter, s.edgeFilter))
        Log::Warn("graphics.json: \"edgeFilter\" must be true or false; keeping {}", s.edgeFilter);
    out = s;
    return true;
}

const GraphicsSettings& TunedGraphics() {
    // Built on the first call and kept until the program ends. Without the asset, the defaults
    // stand.
    static const GraphicsSettings settings = [] {
        GraphicsSettings s;
        if (auto text = AssetText("graphics.json")) ParseGraphicsSettings(*text, s);
        return s;
    }();
    return settings;
}

}  // namespace siphon
