#pragma once
// Easing functions by their Penner names. An ease maps the linear progress
// of a tween (0 to 1) to the progress of its value; Elastic and Back pass
// beyond 0 or 1 on the way.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Unset,  // no choice made: the tween keeps its default (kDefaultEase)
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// The ease of every tween that is given none. This is the one place that says so.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t in [0, 1]; Unset evaluates as kDefaultEase.
float ApplyEase(Ease ease, float t);

// "Linear", "OutBack", ... (any letter case). "" and "unset" give Ease::Unset;
// a name that is no easing gives nullopt.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
