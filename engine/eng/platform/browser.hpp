// Opening a web page in the user's browser. A window run hands the address to the
// system (SDL_OpenURL); a headless run, or one before the platform started, starts no
// browser and keeps the address in a list instead, so tests and tools can see which page
// a button asked for.
//
//   eng::openUrl("https://linkfall.example/privacy");
//   eng::openedUrls();   // headless: {"https://linkfall.example/privacy"}
#pragma once
#include <string>
#include <vector>

namespace eng {

// False (and a warning logged) when the system could not open it; a recorded address
// counts as opened.
bool openUrl(const std::string& url);
// The addresses recorded by headless runs, oldest first.
const std::vector<std::string>& openedUrls();
void clearOpenedUrls();

}  // namespace eng
