#pragma once
// Who drives the frames. On the desktop the loop is ours: frame after frame until the app
// quits. In a browser the page owns the loop and calls us once per animation frame, so the
// code after the loop (summaries, closing the preferences) runs as a quit callback instead.
#include <functional>
#include <memory>

namespace siphon {

class Application;

/// Runs `app` until it quits or `maxFrames` frames ran (-1: no limit), with the quit
/// callbacks a player quitting would send, then `atEnd`, then destroys the app. On the
/// desktop this returns when all that is done; in a browser it never returns, and all of it
/// happens from the page's frames.
void RunMainLoop(std::unique_ptr<Application> app, int maxFrames, std::function<void()> atEnd);

}  // namespace siphon
