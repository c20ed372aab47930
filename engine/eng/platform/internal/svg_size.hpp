// Natural size of an SVG document from its root element: width/height when both are
// plain numbers (optionally "px"), else the viewBox's width and height.
// Not supported: percentages, physical units (mm, pt, ...) are read as plain numbers.
#pragma once
#include <optional>
#include <string_view>

#include "eng/core/math.hpp"

namespace eng::detail {

std::optional<Vec2> svgNaturalSize(std::string_view svg);

}  // namespace eng::detail
