// The planet baker: generates every planet of the catalogue, runs the dig
// manager's authoring step on its chunks inside a headless application and
// writes the baked data the game loads, with the maps as PNG for a look.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "content/planets/PlanetBaker.h"
#include "content/planets/PlanetParams.h"
#include "engine/core/Log.h"

using namespace siphon;

int main(int argc, char** argv) {
    CLI::App cli{"Bakes Siphon's planets."};
    std::string assets, out;
    int planet = 0;
    cli.add_option("--assets", assets, "The planet catalogue (content/assets/planets.json)")
        ->required();
    cli.add_option("--out", out, "Folder for the baked planets")->required();
    cli.add_option("--planet", planet, "Bake only this planet")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(cli, argc, argv);
    Log::SetConsoleLevel(LogLevel::Warn);

    PlanetCatalog catalog;
    std::string error;
    if (!LoadPlanetCatalog(assets, catalog, error)) {
        std::fprintf(stderr, "siphon_bake: %s\n", error.c_str());
        return 1;
    }
    BakeSummary summary;
    if (!BakeCatalog(catalog, out, planet, summary, error)) {
        std::fprintf(stderr, "siphon_bake: %s\n", error.c_str());
        return 1;
    }
    std::fputs(summary.Text().c_str(), stdout);
    return 0;
}
