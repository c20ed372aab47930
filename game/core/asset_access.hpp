// AssetAccess: the one door through which windows and the audio players reach asset
// packs: load and release a pack for a user, build a template under a parent, look up a
// clip. The game's instance goes through AssetManager's reference counts; tests install
// their own (SetAssetAccess) to build windows in code and to watch packs come and go.
//
//   eng::Object* wnd = GetAssetAccess().LoadTemplate("battle", "WndStart", layerObject);
//
// Not supported: asynchronous loading (everything here is synchronous).
#pragma once
#include <string>

namespace eng {
class Object;
}

class AssetAccess {
 public:
  virtual ~AssetAccess() = default;
  virtual void LoadAssetBundle(const std::string& bundle) = 0;    // one more user
  virtual void UnLoadAssetBundle(const std::string& bundle) = 0;  // one user less
  // A new copy of the template `asset` of `bundle` under `parent`, or null (logged).
  virtual eng::Object* LoadTemplate(const std::string& bundle, const std::string& asset, eng::Object* parent) = 0;
  // Whether the loaded pack holds the clip (a missing pack or clip is logged).
  virtual bool HasAudioClip(const std::string& bundle, const std::string& clip) = 0;
  // The clip's bytes, empty when missing (for reading its length).
  virtual std::string ReadAudioClip(const std::string& bundle, const std::string& clip) = 0;
};

AssetAccess& GetAssetAccess();
// Installs `access` (not owned) in place of the game's; null puts the game's back.
void SetAssetAccess(AssetAccess* access);
