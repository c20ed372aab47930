// Animator: clip parsing from JSON, playback, pose evaluation, event delivery.
#include "eng/ui/animator.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "eng/core/clock.hpp"
#include "eng/core/json_parse.hpp"
#include "eng/core/object.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/graphic.hpp"

namespace eng {

using nlohmann::json;

namespace {

constexpr double kEventSlack = 1e-5;  // frame sums of 1/60 land a hair short of round times

struct PropName {
  const char* name;
  AnimProperty prop;
};
// A new property needs a row here and cases in readValue() and applyPose(); without its own case
// readValue() expects [x, y].
constexpr PropName kProps[] = {{"position", AnimProperty::Position}, {"anchoredPosition", AnimProperty::AnchoredPosition},
                               {"scale", AnimProperty::Scale},       {"rotation", AnimProperty::Rotation},
                               {"alpha", AnimProperty::Alpha},       {"color", AnimProperty::Color},
                               {"active", AnimProperty::Active}};

bool readValue(const json& j, AnimProperty p, float (&out)[4], std::string& err) {
  switch (p) {
    case AnimProperty::Active:
      if (!j.is_boolean()) return err = "an active key needs true or false", false;
      out[0] = j.get<bool>() ? 1.f : 0.f;
      return true;
    case AnimProperty::Rotation:
    case AnimProperty::Alpha:
      if (!j.is_number()) return err = "this property needs a number", false;
      out[0] = j.get<float>();
      return true;
    case AnimProperty::Color: {
      Color c;
      if (j.is_string()) {
        if (!detail::parseColor(j.get<std::string>(), c)) return err = "bad colour text", false;
      } else if (!detail::readJson(j, c)) {
        return err = "a colour needs \"#rrggbb[aa]\" or [r, g, b, a]", false;
      }
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
      return true;
    }
    default:
      if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return err = "this property needs [x, y]", false;
      out[0] = j[0].get<float>(), out[1] = j[1].get<float>();
      return true;
  }
}

bool readTrack(const json& j, AnimTrack& t, std::string& err) {
  if (!j.is_object()) return err = "a track must be an object", false;
  t.path = j.value("path", std::string());
  const std::string prop = j.value("property", std::string());
  const PropName* p = std::find_if(std::begin(kProps), std::end(kProps), [&](const PropName& n) { return prop == n.name; });
  if (p == std::end(kProps)) return err = "unknown property \"" + prop + "\"", false;
  t.property = p->prop;
  // readClip() takes keys.back() of each parsed track unchecked, so an empty list must be refused
  // here.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) return err = "a track needs keys", false;
  for (const json& k : j["keys"]) {
    if (!k.is_array() || k.size() < 2 || !k[0].is_number()) return err = "a key is [time, value] or [time, value, \"Ease\"]", false;
    AnimKey key;
    key.time = k[0].get<float>();
    if (!readValue(k[1], t.property, key.value, err)) return false;
    // The ease belongs to the stretch from this key to the next, as lerpKey() uses it; on the last
    // key it has no effect.
    if (k.size() > 2 && (!k[2].is_string() || !easeFromName(k[2].get<std::string>(), key.ease)))
      return err = "unknown ease in a key", false;
    // applyPose() scans forward and relies on this order. Equal times are allowed and make a jump:
    // with keys at 0, 1 and 1, the value runs towards the second key and snaps to the third at 1.
    if (!t.keys.empty() && key.time < t.keys.back().time) return err = "key times must ascend", false;
    t.keys.push_back(key);
  }
  return true;
}

bool readClip(const json& j, AnimClip& c, std::string& err) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return err = "a clip needs a name", false;
  c.name = j["name"].get<std::string>();
  c.loop = j.value("loop", false);
  c.next = j.value("next", std::string());
  c.length = j.value("length", 0.f);
  if (j.contains("tracks"))
    for (const json& t : j["tracks"]) {
      c.tracks.emplace_back();
      if (!readTrack(t, c.tracks.back(), err)) return err = "clip \"" + c.name + "\": " + err, false;
    }
  if (j.contains("events"))
    for (const json& e : j["events"]) {
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") || !e["name"].is_string())
        return err = "clip \"" + c.name + "\": an event is {\"time\": t, \"name\": \"...\"}", false;
      c.events.push_back({e["time"].get<float>(), e["name"].get<std::string>()});
    }
  // fireEvents() delivers in list order; the stable sort keeps events of the same time in the
  // order of the file.
  std::stable_sort(c.events.begin(), c.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  // A missing length becomes the latest key or event time: tracks ending at 0.4 and an event at
  // 0.6 give 0.6. With neither it stays 0, and advance() then plays the clip as not looping.
  if (c.length <= 0) {
    for (const AnimTrack& t : c.tracks) c.length = std::max(c.length, t.keys.back().time);
    for (const AnimEvent& e : c.events) c.length = std::max(c.length, e.time);
  }
  return true;
}

bool readClips(const json& j, std::vector<AnimClip>& out, std::string& err) {
  if (!j.is_array()) return err = "\"clips\" must be an array", false;
  for (const json& c : j) {
    out.emplace_back();
    if (!readClip(c, out.back(), err)) return false;
  }
  return true;
}

// Keys at 0.2 and 0.6 with values 10 and 30 give f = 0.25 at t = 0.3 under a linear ease, so 15.
// Two keys at the same time yield b's value and avoid a division by zero.
float lerpKey(const AnimKey& a, const AnimKey& b, double t, int i) {
  const double span = b.time - a.time;
  const float f = span > 0 ? evaluate(a.ease, float((t - a.time) / span)) : 1.f;
  return a.value[i] + (b.value[i] - a.value[i]) * f;
}

}  // namespace

bool FieldCodec<AnimClipSet>::read(AnimClipSet& out, const json& j, FieldReader& reader) {
  auto clips = std::make_shared<std::vector<AnimClip>>();
  std::string err;
  if (!readClips(j, *clips, err)) {
    reader.problem("Animator clips: " + err);
    return false;
  }
  out.clips = std::move(clips);
  return true;
}

bool FieldCodec<AnimTriggerTable>::read(AnimTriggerTable& out, const json& j, FieldReader& reader) {
  if (!j.is_object()) return false;
  out.entries.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_string()) {
      reader.problem("Animator triggers: the clip of \"" + it.key() + "\" must be a name");
      return false;
    }
    out.entries.emplace_back(it.key(), it.value().get<std::string>());
  }
  return true;
}

void Animator::describe(FieldList<Animator>& f) {
  f.field("clips", &Animator::clips_)
      .field("triggers", &Animator::triggers_)
      .field("defaultClip", &Animator::defaultClip)
      .field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime);
}

void Animator::setClips(std::vector<AnimClip> clips) {
  for (AnimClip& c : clips)
    if (c.length <= 0) {
      for (const AnimTrack& t : c.tracks)
        if (!t.keys.empty()) c.length = std::max(c.length, t.keys.back().time);
      for (const AnimEvent& e : c.events) c.length = std::max(c.length, e.time);
    }
  clips_.clips = std::make_shared<const std::vector<AnimClip>>(std::move(clips));
  // sizeTargets() returns early when the list is long enough, so without this the objects found
  // for the old clips' tracks would be reused for the new ones.
  targets_.clear();
  sizeTargets();
  current_ = -1;
}

bool Animator::setClipsJson(std::string_view text, std::string* error) {
  std::vector<AnimClip> clips;
  std::string err;
  if (const std::optional<json> j = parseJson(text, &err)) readClips(*j, clips, err);
  // The error text alone decides, not readClips()'s result: a new failing path in the readers must
  // set `err`, or half-read clips would be installed.
  if (!err.empty()) {
    if (error) *error = err;
    return false;
  }
  setClips(std::move(clips));
  return true;
}

void Animator::setTransition(std::string trigger, std::string clip) {
  for (auto& [t, c] : triggers_.entries)
    if (t == trigger) {
      c = std::move(clip);
      return;
    }
  triggers_.entries.emplace_back(std::move(trigger), std::move(clip));
}

int Animator::find(std::string_view name) const {
  if (!clips_.clips) return -1;
  const auto& v = *clips_.clips;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].name == name) return int(i);
  return -1;
}

// Still names a clip that has ended, as advance() stops playback without touching current_. The
// view must not be kept across setClips().
std::string_view Animator::currentClip() const {
  return current_ >= 0 ? std::string_view((*clips_.clips)[std::size_t(current_)].name) : std::string_view();
}

// Takes effect in the next update(); a second trigger before then replaces the first, and
// onDisable() drops it.
void Animator::setTrigger(std::string_view trigger) { pendingTrigger_ = trigger; }

bool Animator::play(std::string_view clip) {
  const int i = find(clip);
  if (i < 0) return false;
  start(i);
  return true;
}

// The state and pose are set before the events at 0 go out, because a listener may call play()
// from inside them and its clip must stand.
void Animator::start(int clip) {
  current_ = clip;
  playing_ = true;
  time_ = 0;
  applyPose(clip, 0);
  const AnimClip& c = (*clips_.clips)[std::size_t(clip)];
  fireEvents(c, 0, 0, true);
}

// Every clip's target list is made when the animator wakes (or gets new clips), so a
// pooled tile that plays a clip for the first time after many moves allocates nothing.
void Animator::sizeTargets() {
  if (!clips_.clips || targets_.size() >= clips_.clips->size()) return;
  const auto& clips = *clips_.clips;
  targets_.resize(clips.size());
  for (std::size_t i = 0; i < clips.size(); ++i) targets_[i].assign(clips[i].tracks.size(), {});
}

void Animator::awake() { sizeTargets(); }

void Animator::onEnable() {
  if (!defaultClip.empty()) play(defaultClip);
}

void Animator::onDisable() {
  playing_ = false;
  pendingTrigger_.clear();
}

void Animator::update(float dt) {
  if (!pendingTrigger_.empty()) {
    int clip = -1;
    // The trigger table goes first; a trigger with no usable entry there is tried as a clip name.
    for (const auto& [t, c] : triggers_.entries)
      if (t == pendingTrigger_) clip = find(c);
    if (clip < 0) clip = find(pendingTrigger_);
    // Cleared before start(), so that a trigger set by a listener of the events at 0 survives for
    // the next update.
    pendingTrigger_.clear();
    if (clip >= 0) start(clip);
  }
  if (!isPlaying()) return;
  const float step = (unscaledTime ? clock().unscaledDeltaTime() : dt) * speed;
  // A speed of 0 or below holds the pose; clips do not run backwards.
  if (step > 0) advance(step);
}

// Example without a loop: length 0.5, time 0.4 and a step of 0.3 fire the events up to 0.5, pose
// the end, then start `next` and spend the other 0.2 in it.
void Animator::advance(double dt) {
  // Follow-on clips may chain several times within one long step; bound the chain.
  for (int guard = 0; guard < 16 && isPlaying() && dt > 0; ++guard) {
    const int clip = current_;
    const AnimClip& c = (*clips_.clips)[std::size_t(clip)];
    const double from = time_, to = time_ + dt;
    if (c.loop && c.length > 0) {
      double t = from, left = dt;
      while (left > 0) {
        const double chunk = std::min(left, double(c.length) - t);
        fireEvents(c, t, t + chunk, false);
        t += chunk, left -= chunk;
        // The wrap waits until there is time left, so a step ending right at the length shows the
        // end pose. With length 0.5, time 0.4 and step 0.3, the clip wraps once and ends at 0.2.
        if (t >= c.length - kEventSlack && left > 0) {
          t = 0;
          fireEvents(c, 0, 0, true);
        }
        if (current_ != clip || !playing_) return;  // a listener changed the clip
      }
      time_ = t;
      applyPose(clip, time_);
      return;
    }
    const double end = std::min(to, double(c.length));
    fireEvents(c, from, end, false);
    // The listener's new clip has set its pose already; going on would overwrite it with this
    // one's.
    if (current_ != clip || !playing_) return;
    time_ = end;
    applyPose(clip, time_);
    if (to < c.length - kEventSlack) return;
    const int next = c.next.empty() ? -1 : find(c.next);
    if (next < 0) {
      playing_ = false;
      return;
    }
    // Within the slack this can be 0 or slightly negative, which ends the loop. A clip of length 0
    // that follows itself leaves dt unchanged, and the guard alone stops it.
    dt = to - c.length;
    start(next);
  }
}

void Animator::fireEvents(const AnimClip& c, double from, double to, bool includeFrom) {
  const int clip = current_;
  for (const AnimEvent& e : c.events) {
    // Both bounds lean by the same slack so that an event fires once across two steps. Event at
    // 0.5, step ending at 0.499995: it fires there, and the next step, starting from 0.499995,
    // skips it as 0.5 is not above 0.500005.
    const bool after = includeFrom ? e.time >= from - kEventSlack : e.time > from + kEventSlack;
    if (after && e.time <= to + kEventSlack) {
      deliver(e.name);
      if (current_ != clip) return;
    }
  }
}

void Animator::deliver(const std::string& name) {
  onEvent.invoke(name);
  Object* o = object();
  // The size is read again on each round because a receiver may add or remove components. Children
  // of the object are not asked.
  for (std::size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i];
    if (!c->isActiveAndEnabled()) continue;
    if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) r->onAnimationEvent(name);
  }
}

Object* Animator::target(int clip, std::size_t track) {
  const auto& clips = *clips_.clips;
  sizeTargets();
  auto& list = targets_[std::size_t(clip)];
  const AnimClip& c = clips[std::size_t(clip)];
  Object* o = list[track].get();
  // A null entry leads to a new search, so a path that finds nothing is looked up again at each
  // pose until the object exists.
  if (!o) {
    const std::string& path = c.tracks[track].path;
    o = path.empty() || path == "." ? object() : object()->find(path);
    list[track] = o;
  }
  return o;
}

void Animator::applyPose(int clip, double t) {
  const AnimClip& c = (*clips_.clips)[std::size_t(clip)];
  for (std::size_t k = 0; k < c.tracks.size(); ++k) {
    const AnimTrack& tr = c.tracks[k];
    if (tr.keys.empty()) continue;
    Object* o = target(clip, k);
    if (!o) continue;
    std::size_t i = 0;
    while (i + 1 < tr.keys.size() && tr.keys[i + 1].time <= t) ++i;
    const AnimKey& a = tr.keys[i];
    // Outside the keys the nearest one is held: with keys at 0.2 and 0.6, t = 0.1 takes the first
    // and t = 0.9 the last, while 0.3 blends the two.
    const AnimKey& b = i + 1 < tr.keys.size() && t > a.time ? tr.keys[i + 1] : a;
    auto v = [&](int n) { return &a == &b ? a.value[n] : lerpKey(a, b, t, n); };
    switch (tr.property) {
      case AnimProperty::Position: o->setLocalPosition({v(0), v(1)}); break;
      case AnimProperty::AnchoredPosition: o->setAnchoredPosition({v(0), v(1)}); break;
      case AnimProperty::Scale: o->setLocalScale({v(0), v(1)}); break;
      case AnimProperty::Rotation: o->setLocalRotation(v(0)); break;
      case AnimProperty::Active:
        // Switches at the key without blending, and calls setActive() on a change, not at every
        // pose.
        if (o->activeSelf() != (a.value[0] > 0.5f)) o->setActive(a.value[0] > 0.5f);
        break;
      case AnimProperty::Alpha:
        // A CanvasGroup takes the alpha if the object has one; otherwise each Graphic on the
        // object gets it and keeps its red, green and blue.
        if (CanvasGroup* g = o->getComponent<CanvasGroup>()) {
          g->alpha = v(0);
          break;
        }
        [[fallthrough]];
      case AnimProperty::Color:
        for (Component* comp : o->components())
          if (auto* gr = dynamic_cast<Graphic*>(comp)) {
            if (tr.property == AnimProperty::Alpha) gr->color.a = v(0);
            else gr->color = {v(0), v(1), v(2), v(3)};
          }
        break;
    }
  }
}

}  // namespace eng
