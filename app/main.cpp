// The game binary: parses the command line, prepares the data folder, the
// log and the preferences, registers the scenes and runs the frame loop.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/AppOptions.h"
#include "app/ScriptedTaps.h"
#include "content/GameSetup.h"
#include "content/GraphicsTuning.h"
#include "content/scenes/TunedAssets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Tween.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/CampaignErrands.h"
#include "game/bot/PacingReport.h"
#include "game/devtools/FormulaTester.h"

using namespace siphon;

namespace {
// A campaign that has not finished after this much game time has lost its way.
constexpr float kCampaignMinutes = 12.0f * 60.0f;
}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    if (int code = ParseAppOptions(argc, argv, options); code >= 0) return code;
    if (options.formulaReport > 0) {
        // The tuned curves as the game reads them, for the tuning work; nothing is played.
        Log::SetConsoleLevel(LogLevel::Warn);
        std::fputs(FormulaReport(TunedGameCoef(), options.formulaReport).c_str(), stdout);
        return 0;
    }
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
    if (!options.reportDir.empty()) {
        // Found out now, not after hours of play.
        std::error_code ec;
        std::filesystem::create_directories(options.reportDir, ec);
        if (ec || !std::filesystem::is_directory(options.reportDir)) {
            std::fprintf(stderr, "siphon: cannot use the report folder %s: %s\n",
                         options.reportDir.c_str(), ec ? ec.message().c_str() : "not a folder");
            return 2;
        }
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

    auto app = std::make_unique<Application>(options.headless);
    PlatformOptions platform;
    platform.headless = options.headless;
    platform.width = options.width;
    platform.height = options.height;
    platform.screenshotPath = options.screenshot;
    platform.graphics = TunedGraphics();
    if (options.msaa >= 0) {
        platform.graphics.msaaSamples = options.msaa;
        platform.graphics.multisampleInSoftware = true;
    }
    // Without a window the game still runs, headless.
    bool windowed = InstallPlatform(*app, platform) && !options.headless;
    // The planets' soil, ore and player all need the one physics world.
    if (!PhysicsWorld::Instance()) app->AddService(std::make_unique<PhysicsWorld>());
    // The bot's thumb feeds its touches before the event system routes them.
    AutoPlayer* bot = nullptr;
    if (options.bot) {
        BotOptions botOptions;
        botOptions.report = stdout;
        botOptions.seed = options.seed;
        if (options.campaign) botOptions.campaignPlanets = kMaxLevel;
        bot = app->AddService(std::make_unique<AutoPlayer>(*app, botOptions));
        AddCampaignErrands(*bot);
    }
    if (!options.taps.empty()) app->AddService(std::make_unique<ScriptedTaps>(options.taps));
    app->AddService(std::make_unique<EventSystem>());
    // Without the runner every canvas tween would jump straight to its end.
    app->AddService(std::make_unique<TweenRunner>());
    // A headless bot with no other bound plays a short session.
    float minutes = options.minutes;
    if (minutes < 0.0f && options.campaign && options.frames < 0) minutes = kCampaignMinutes;
    if (minutes < 0.0f && options.bot && options.headless && options.frames < 0) minutes = 2.0f;
    if (minutes >= 0.0f)
        app->AddFrameHook([app = app.get(), seconds = minutes * 60.0f] {
            if (Time::time >= seconds) app->RequestQuit();
        });
    GameSetup setup;
    setup.headless = !windowed;
    setup.dev = options.dev;
    // A campaign plays for hours: its calendar moves on a day every few game
    // hours, so the daily rewards come round as they would over a player's days.
    const float hoursPerDay = TunedGameTuning().campaignHoursPerDay;
    if (options.campaign && hoursPerDay > 0.0f)
        setup.clock = [start = options.now.value_or(DeviceNow()),
                       secondsPerDay = hoursPerDay * 3600.0f] {
            return DaysLater(start, static_cast<long long>(Time::time / secondsPerDay));
        };
    else if (options.now)
        setup.clock = [now = *options.now] { return now; };
    setup.adsMode = !options.ads.empty() ? options.ads : (options.headless ? "none" : "house");
    RegisterScenes(setup);
    // A bounded run shows the same game time whatever the machine's frame rate.
    app->SetFixedFrameTime(options.frames >= 0);
    SceneManager::LoadScene(0);
    // What follows the last frame; in a browser it runs from the page's last frame.
    bool reportFailed = false;
    RunMainLoop(std::move(app), options.frames, [&, bot] {
        if (bot) bot->PrintSummary();
        if (bot && options.campaign && !bot->stats().campaignOver)
            Log::Warn("The campaign stopped with {} of {} planets at three stars",
                      bot->stats().planetsDone, kMaxLevel);
        if (bot && !options.reportDir.empty())
            reportFailed = !WritePacingReport(options.reportDir, bot->pacing(), Time::time);
        PlayerPrefs::Close();
        Log::SetFile({});
    });
    return reportFailed ? 1 : 0;
}
