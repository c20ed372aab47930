// A shared library opened by name at run time (SDL's loader), for dependencies that only
// some runs use: the program does not pay for loading them, and their own dependencies,
// at start-up. A library stays loaded for the rest of the run once opened (threads may
// still be inside it), so there is no close.
//
//   void* lib = eng::openSharedLibrary("libfoo.so.1");     // null: not there (logged)
//   auto* f = reinterpret_cast<int (*)()>(eng::findSymbol(lib, "foo_version", "libfoo.so.1"));
#pragma once

namespace eng {

// Null, with a warning naming the library and the loader's reason, when it cannot be opened.
void* openSharedLibrary(const char* name);
// Null, with a warning, when the library has no such symbol; `library` names it in the log.
void* findSymbol(void* handle, const char* symbol, const char* library);

}  // namespace eng
