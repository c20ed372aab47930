// eng::Animator: plays named clips of keyframes on its object and on child objects by path.
// The JSON form (templates) is documented in ANIMATION.md beside this file.
//
//   anim->setTrigger("Show");       // consumed at the animator's next update
//   anim->play("Idle");             // now: pose at time 0, events at time 0 delivered
//   anim->onEvent.addListener([](const std::string& name) { ... });
//
// A clip has tracks (a target path, a property, keys) and events (a time, a name).
// Properties: position (local), anchoredPosition, scale, rotation (degrees), alpha (the
// target's CanvasGroup, else every Graphic on it), color (every Graphic on it), active.
// Values between keys are interpolated linearly, or eased by the key that starts the
// segment; active switches at its keys. Before the first key a track holds the first value,
// after the last it holds the last.
//
// Time: update(dt) advances the clip (scaled time unless unscaledTime; times speed). An
// event at time e is delivered in the update in which the clip's time first reaches e
// (within 1e-5 s, so an event at 0.5 fires on the 30th frame of 1/60 s); it goes to the
// onEvent listeners, then to every component of the animator's object that implements
// AnimationEventReceiver. A looping clip wraps and delivers its events again each loop.
// A clip that ends stays on its last pose, or goes on to its "next" clip with the time left
// over. Triggers: the trigger table maps a trigger name to a clip; a trigger naming no
// entry plays the clip of the same name if there is one, and is dropped otherwise. The
// default clip plays whenever the animator is enabled. A clip writes only the properties it
// has tracks for (no "write defaults": other values stay as the last clip left them).
// A steady frame allocates nothing (target lookups are cached per clip on first play).
// Not supported: blending and cross-fades, layers, parameters other than triggers,
// curves other than the standard eases, root motion, events with arguments.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/core/ease.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/ui_event.hpp"

namespace eng {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void onAnimationEvent(const std::string& name) = 0;
};

enum class AnimProperty { Position, AnchoredPosition, Scale, Rotation, Alpha, Color, Active };

struct AnimKey {
  float time = 0;
  float value[4] = {0, 0, 0, 0};  // x / x,y / r,g,b,a / 0 or 1 for active
  Ease ease = Ease::Linear;        // of the segment from this key to the next
};

struct AnimTrack {
  std::string path;                // "" the animator's object, "Icon/Glow" a descendant
  AnimProperty property = AnimProperty::Position;
  std::vector<AnimKey> keys;       // ascending times
};

struct AnimEvent {
  float time = 0;
  std::string name;
};

struct AnimClip {
  std::string name;
  float length = 0;                // 0: the last key or event time
  bool loop = false;
  std::string next;                // clip to play when a non-looping clip ends ("" none)
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;   // ascending times
};

// Shared, immutable once built: clones of an animated template share one set.
struct AnimClipSet {
  std::shared_ptr<const std::vector<AnimClip>> clips;
};
struct AnimTriggerTable {
  std::vector<std::pair<std::string, std::string>> entries;  // trigger -> clip
};

template <> struct FieldCodec<AnimClipSet> {
  static bool read(AnimClipSet& out, const nlohmann::json& j, FieldReader& reader);
  static void copy(const AnimClipSet& src, AnimClipSet& dst, const RefMap&) { dst = src; }
};
template <> struct FieldCodec<AnimTriggerTable> {
  static bool read(AnimTriggerTable& out, const nlohmann::json& j, FieldReader& reader);
  static void copy(const AnimTriggerTable& src, AnimTriggerTable& dst, const RefMap&) { dst = src; }
};

class Animator : public Component {
 public:
  std::string defaultClip;
  float speed = 1;
  bool unscaledTime = false;
  UiEvent<const std::string&> onEvent;

  void setClips(std::vector<AnimClip> clips);
  // Parses the "clips" array of ANIMATION.md; false (and nothing changed) on an error, with the reason in `error`.
  bool setClipsJson(std::string_view json, std::string* error = nullptr);
  void setTransition(std::string trigger, std::string clip);
  bool hasClip(std::string_view name) const { return find(name) >= 0; }

  void setTrigger(std::string_view trigger);
  void resetTrigger() { pendingTrigger_.clear(); }
  bool play(std::string_view clip);   // false when there is no such clip
  void stop() { current_ = -1; }
  bool isPlaying() const { return current_ >= 0 && playing_; }
  std::string_view currentClip() const;
  float time() const { return float(time_); }  // in the current clip, seconds

  static void describe(FieldList<Animator>& f);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update(float dt) override;

 private:
  int find(std::string_view name) const;
  void start(int clip);
  void advance(double dt);
  void fireEvents(const AnimClip& c, double from, double to, bool includeFrom);
  void deliver(const std::string& name);
  void applyPose(int clip, double t);
  Object* target(int clip, std::size_t track);

  AnimClipSet clips_;
  AnimTriggerTable triggers_;
  std::string pendingTrigger_;
  void sizeTargets();
  std::vector<std::vector<Weak<Object>>> targets_;  // per clip, per track; sized at the first look-up, filled as tracks play
  int current_ = -1;
  bool playing_ = false;
  double time_ = 0;
};

}  // namespace eng
