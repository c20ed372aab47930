// A shared library opened by name at run time (SDL's loader), for dependencies that only
// some runs use: the program does not pay for loading them, and their own dependencies,
// at start-up. A library stays loaded for the rest of the run once opened (threads may
// still be inside it), so there is no close.
//
//   void* lib = eng::openSharedLibrary("libfoo.so.1");     // null: not there (logged)
//   int (*version)() = nullptr;
//   eng::findFunction(lib, "foo_version", "libfoo.so.1", version);  // false (logged): missing
#pragma once

namespace eng {

// Null, with a warning naming the library and the loader's reason, when it cannot be opened.
void* openSharedLibrary(const char* name);
// Null, with a warning, when the library has no such symbol; `library` names it in the log.
void* findSymbol(void* handle, const char* symbol, const char* library);
// Points `slot` at the library's function `symbol`; false (slot null, logged) when missing.
template <class F>
bool findFunction(void* handle, const char* symbol, const char* library, F& slot) {
  slot = reinterpret_cast<F>(findSymbol(handle, symbol, library));
  return slot != nullptr;
}

}  // namespace eng
