// Easing curves: pure functions of t in 0..1 returning the eased fraction, with the
// standard (DOTween / Penner) definitions. Back curves overshoot by 1.70158 by default;
// elastic curves use that value as amplitude and a period of 0.3 (0.45 for InOut) when
// the period passed is 0. evaluate() returns exactly 0 at t <= 0 and exactly 1 at t >= 1.
// Not supported: custom curves (animation curves), flash/phase eases.
#pragma once
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
constexpr float kDefaultOvershoot = 1.70158f;

float evaluate(Ease ease, float t);  // t in 0..1 -> eased 0..1 (back/elastic leave the range between)
float evaluate(Ease ease, float t, float overshootOrAmplitude, float period);

// "OutBack" <-> Ease::OutBack; names also accepted in kebab form ("out-back", "linear").
const char* easeName(Ease ease);
bool easeFromName(std::string_view name, Ease& out);  // false (out untouched) for an unknown name

}  // namespace eng
