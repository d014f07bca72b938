// The game binary: parses the command line, prepares the data folder, the
// log and the preferences, registers the scenes and runs the frame loop.
#include <cstdio>

#include "app/AppOptions.h"
#include "content/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Tween.h"
#include "game/bot/AutoPlayer.h"

using namespace siphon;

int main(int argc, char** argv) {
    AppOptions options;
    if (int code = ParseAppOptions(argc, argv, options); code >= 0) return code;
    Log::SetLevel(options.logLevel);
    Log::SetConsoleLevel(options.logLevel);
    if (options.logLevel > LogLevel::Info)
        Log::SetLevel(LogLevel::Info);  // the file keeps info lines

    if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
    std::filesystem::path data = DataFolder::Path();
    const FolderCheck folder = DataFolder::Check();
    if (folder.use == FolderUse::Unusable) {
        // Playing on would lose everything the player does: better to say so now.
        std::fprintf(stderr, "siphon: cannot use the data folder %s: %s\n", data.c_str(),
                     folder.reason.c_str());
        return 2;
    }
    const bool readOnly = folder.use == FolderUse::ReadOnly;
    DataFolder::SetReadOnly(readOnly);
    if (readOnly) {
        Log::Warn(
            "The data folder {} is read-only ({}): playing from the saved progress, "
            "nothing is saved this run",
            data.string(), folder.reason);
    } else if (auto logFile = DataFolder::File("siphon.log")) {
        Log::SetFile(*logFile);
    }
    if (auto prefs = DataFolder::File("prefs.db")) {
        if (readOnly)
            PlayerPrefs::OpenReadOnly(*prefs);
        else
            PlayerPrefs::Open(*prefs);
    }
    Random::InitState(options.seed);
    Screen::width = options.width;
    Screen::height = options.height;
    Log::Debug("Data folder {}", data.string());

    Application app(options.headless);
    PlatformOptions platform;
    platform.headless = options.headless;
    platform.width = options.width;
    platform.height = options.height;
    platform.screenshotPath = options.screenshot;
    // Without a window the game still runs, headless.
    bool windowed = InstallPlatform(app, platform) && !options.headless;
    // The planets' soil, ore and player all need the one physics world.
    if (!PhysicsWorld::Instance()) app.AddService(std::make_unique<PhysicsWorld>());
    // The bot's thumb feeds its touches before the event system routes them.
    AutoPlayer* bot = nullptr;
    if (options.bot) {
        BotOptions botOptions;
        botOptions.report = stdout;
        botOptions.seed = options.seed;
        bot = app.AddService(std::make_unique<AutoPlayer>(app, botOptions));
    }
    app.AddService(std::make_unique<EventSystem>());
    // Without the runner every canvas tween would jump straight to its end.
    app.AddService(std::make_unique<TweenRunner>());
    // A headless bot with no other bound plays a short session.
    float minutes = options.minutes;
    if (minutes < 0.0f && options.bot && options.headless && options.frames < 0) minutes = 2.0f;
    if (minutes >= 0.0f)
        app.AddFrameHook([&app, seconds = minutes * 60.0f] {
            if (Time::time >= seconds) app.RequestQuit();
        });
    GameSetup setup;
    setup.headless = !windowed;
    setup.adsMode = !options.ads.empty() ? options.ads : (options.headless ? "none" : "house");
    RegisterScenes(setup);
    // A bounded run shows the same game time whatever the machine's frame rate.
    app.SetFixedFrameTime(options.frames >= 0);
    SceneManager::LoadScene(0);
    app.Run(options.frames);
    if (bot) bot->PrintSummary();
    PlayerPrefs::Close();
    Log::SetFile({});
    return 0;
}
