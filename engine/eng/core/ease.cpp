// The curves follow DOTween's EaseManager with duration 1, so values match what the
// original animations were tuned against.
#include "eng/core/ease.hpp"

#include <cctype>
#include <cmath>
#include <string>

namespace eng {
namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPiF = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Four arcs of one parabola that meet at 1: the first reaches 7.5625 * 0.3636^2 = 1 at its break,
// and the later ones dip to 0.75, 0.9375 and 0.984375 at their centres.
float bounceOut(float t) {
  if (t < 0.36363637f) return 7.5625f * t * t;
  if (t < 0.72727275f) { t -= 0.54545456f; return 7.5625f * t * t + 0.75f; }
  if (t < 0.90909094f) { t -= 0.8181818f; return 7.5625f * t * t + 0.9375f; }
  t -= 0.95454544f;
  return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }
float bounceInOut(float t) { return t < 0.5f ? bounceIn(t * 2) * 0.5f : bounceOut(t * 2 - 1) * 0.5f + 0.5f; }

// Phase shift of the elastic curves; amplitudes below 1 fall back to 1.
float elasticShift(float& amplitude, float period) {
  // The amplitude is a reference because the caller's curve must use the raised value as well. A
  // quarter period is what the formula below gives for amplitude 1.
  if (amplitude < 1) { amplitude = 1; return period / 4; }
  // Chosen so that amplitude * sin(shift * 2pi / period) = 1, which makes the curves start at 0
  // and end at 1. For amplitude 2, asin(0.5) = pi/6 gives period / 12, and 2 * sin(30 degrees) =
  // 1.
  return period / kTwoPi * std::asin(1 / amplitude);
}

float elastic(Ease e, float t, float amp, float period) {
  if (e == Ease::InOutElastic) {
    // Zero selects the default, and has to be replaced before the shift is computed and before the
    // divisions by period.
    if (period == 0) period = 0.45000002f;
    float s = elasticShift(amp, period);
    t *= 2;
    // Both halves give 0.5 at the midpoint, where the power of two is 1 and the sine term is -1.
    if (t < 1) { t -= 1; return -0.5f * (amp * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period)); }
    t -= 1;
    return amp * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1;
  }
  if (period == 0) period = 0.3f;
  float s = elasticShift(amp, period);
  if (e == Ease::InElastic) { t -= 1; return -(amp * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period)); }
  return amp * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

float back(Ease e, float t, float s) {
  switch (e) {
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: t -= 1; return t * t * ((s + 1) * t + s) + 1;
    default:
      // Each half is drawn at half height, so the overshoot is enlarged: 1.70158 becomes about
      // 2.595. The halves still meet at 0.5 for any s, because s cancels at the midpoint.
      s *= 1.525f;
      t *= 2;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
  }
}

float power(Ease e, float t) {  // the Quad..Quint families, Sine, Expo, Circ
  switch (e) {
    case Ease::InSine: return -std::cos(t * kHalfPi) + 1;
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPiF * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    // The InOut cases double t and run each half separately: 0.75 becomes 1.5, then 0.5, and gives
    // -0.5 * (0.5 * -1.5 - 1) = 0.875.
    case Ease::InOutQuad: t *= 2; if (t < 1) return 0.5f * t * t; t -= 1; return -0.5f * (t * (t - 2) - 1);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1; return t * t * t + 1;
    case Ease::InOutCubic: t *= 2; if (t < 1) return 0.5f * t * t * t; t -= 2; return 0.5f * (t * t * t + 2);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
    case Ease::InOutQuart: t *= 2; if (t < 1) return 0.5f * t * t * t * t; t -= 2; return -0.5f * (t * t * t * t - 2);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
    case Ease::InOutQuint: t *= 2; if (t < 1) return 0.5f * t * t * t * t * t; t -= 2; return 0.5f * (t * t * t * t * t + 2);
    // Near t = 0 this is about 0.001, not 0; the exact end values come from the early returns in
    // evaluate().
    case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return -std::pow(2.0f, -10 * t) + 1;
    case Ease::InOutExpo: t *= 2; if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1)); t -= 1; return 0.5f * (-std::pow(2.0f, -10 * t) + 2);
    // The root needs t within -1..1, which the range check in evaluate() ensures.
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: t -= 1; return std::sqrt(1 - t * t);
    case Ease::InOutCirc: t *= 2; if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1); t -= 2; return 0.5f * (std::sqrt(1 - t * t) + 1);
    default: return t;
  }
}

// Must stay in the order of the Ease enum, since easeName() and easeFromName() convert between
// index and value directly.
constexpr const char* kNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",  "InQuad",    "OutQuad",     "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",    "OutQuart",  "InOutQuart",  "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",    "InOutExpo", "InCirc",      "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack",  "InElastic", "OutElastic",  "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

// "out-back", "OutBack", "outback" all compare equal.
std::string fold(std::string_view s) {
  std::string out;
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char may hold.
  for (char c : s)
    if (c != '-' && c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// The default overshoot doubles as the elastic amplitude, and period 0 lets elastic() pick its
// own.
float evaluate(Ease ease, float t) { return evaluate(ease, t, kDefaultOvershoot, 0); }

float evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::InBack: case Ease::OutBack: case Ease::InOutBack: return back(ease, t, overshootOrAmplitude);
    case Ease::InElastic: case Ease::OutElastic: case Ease::InOutElastic: return elastic(ease, t, overshootOrAmplitude, period);
    case Ease::InBounce: return bounceIn(t);
    case Ease::OutBounce: return bounceOut(t);
    case Ease::InOutBounce: return bounceInOut(t);
    default: return power(ease, t);
  }
}

const char* easeName(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

bool easeFromName(std::string_view name, Ease& out) {
  // Folded once here, while each table name is folded during the scan; out is written only on a
  // match.
  std::string key = fold(name);
  for (int i = 0; i < kEaseCount; ++i)
    if (fold(kNames[i]) == key) { out = static_cast<Ease>(i); return true; }
  return false;
}

}  // namespace eng
