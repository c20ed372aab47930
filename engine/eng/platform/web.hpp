// The browser's side of the platform (a WebAssembly build): the frame loop driven by the
// page's animation frames, the entry point the page's JavaScript calls with automation
// commands, and keeping the data folder in the browser's persistent storage. Outside a
// browser build every call does nothing (inBrowser() is false).
//
//   eng::web::setCommandHandler([&](const std::string& json) { return runner.Execute(json); });
//   eng::web::runFrames([&](bool draw) { return app.Frame(draw); });   // returns at once
//
// The page side (web/shell.html) mounts the data folder from IndexedDB before main runs
// and exposes linkfall.command(json); persistStorage() writes the folder back.
#pragma once
#include <functional>
#include <string>

namespace eng::web {

bool inBrowser();

// The value of `name` in the page address's query ("?seed=7"), empty when absent.
std::string pageParameter(const std::string& name);

// Calls `frame` from the browser's animation frames, as many times as whole 1/60 s steps
// of page time have passed (at most four per animation frame: a tab in the background
// resumes without a burst), so game time runs at 60 frames a second whatever the display
// rate; when the page is hidden, once more at once (it gets no animation frames then) and
// the data folder is stored. `draw` is true for the last step of an animation frame only:
// catch-up steps advance the game without drawing or uploading a picture nobody sees.
// Stops calling once `frame` returns false and tells the page. Returns at once.
void runFrames(std::function<bool(bool draw)> frame);

// Tells the page the game cannot go on, with why (it shows the text instead of the game).
void stop(const std::string& why);

// The page's linkfall.command(text) answers with handler(text).
void setCommandHandler(std::function<std::string(const std::string&)> handler);

// Writes the data folder's changes to the browser's storage in one transaction, after the
// caller's file is complete (writes that come while one is under way follow in one more).
void persistStorage();

}  // namespace eng::web
