// The game binary: parses the command line, prepares the data folder, the
// log and the preferences, registers the scenes and runs the frame loop.
#include "app/AppOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace siphon;

int main(int argc, char** argv) {
    AppOptions options;
    if (int code = ParseAppOptions(argc, argv, options); code >= 0) return code;
    Log::SetLevel(options.logLevel);
    Log::SetConsoleLevel(options.logLevel);
    Random::InitState(options.seed);

    Application app(options.headless);
    app.Run(options.frames);
    return 0;
}
