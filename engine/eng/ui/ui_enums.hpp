// Enumerations shared by the widgets, and how templates write them: either the integer or
// the name ("MiddleCenter", "Filled", "Radial360"); names are matched exactly.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "eng/core/registry.hpp"

namespace eng {

// Nine-way placement inside a rectangle (text alignment, layout child alignment).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// Horizontal fraction 0 / 0.5 / 1 and vertical fraction (0 bottom, 1 top) of an anchor.
inline float anchorX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
// Rows are numbered from the top while the fraction grows upwards, hence the subtraction:
// MiddleRight is 5, 5 / 3 = 1, giving 0.5; LowerLeft is 6, giving 0.
inline float anchorY(TextAnchor a) { return 1.f - float(int(a) / 3) * 0.5f; }

// Enumerator order is part of the data format here and in the enums below: templates may store the
// integer, and EnumNames is indexed by it. Inserting or reordering values changes what stored
// numbers mean and must be matched in the name table.
enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class ScrollMovement { Unrestricted, Elastic, Clamped };
enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
enum class LayoutKind { Horizontal, Vertical, Grid };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class ButtonTransition { None, ColorTint, Scale };
enum class LineTextureMode { Stretch, Tile };

// Left undefined on purpose of lookup: an enum without a specialisation fails to compile when its
// codec is used.
template <class E>
struct EnumNames;
template <> struct EnumNames<TextAnchor> {
  // Too many names for the array size do not compile, but too few leave null pointers at the end,
  // which the string comparison in NamedEnumCodec must not meet.
  static constexpr std::array<const char*, 9> names{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};
template <> struct EnumNames<ImageType> { static constexpr std::array<const char*, 3> names{"Simple", "Filled", "Sliced"}; };
template <> struct EnumNames<FillMethod> { static constexpr std::array<const char*, 3> names{"Horizontal", "Vertical", "Radial360"}; };
template <> struct EnumNames<ScrollMovement> { static constexpr std::array<const char*, 3> names{"Unrestricted", "Elastic", "Clamped"}; };
template <> struct EnumNames<ScrollbarDirection> {
  static constexpr std::array<const char*, 4> names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};
template <> struct EnumNames<LayoutKind> { static constexpr std::array<const char*, 3> names{"Horizontal", "Vertical", "Grid"}; };
template <> struct EnumNames<GridConstraint> {
  static constexpr std::array<const char*, 3> names{"Flexible", "FixedColumnCount", "FixedRowCount"};
};
template <> struct EnumNames<ButtonTransition> { static constexpr std::array<const char*, 3> names{"None", "ColorTint", "Scale"}; };
template <> struct EnumNames<LineTextureMode> { static constexpr std::array<const char*, 2> names{"Stretch", "Tile"}; };

// Reads and copies an enum field for the FieldCodec specialisations below. A failed read returns
// false and leaves the output as it was.
template <class E>
struct NamedEnumCodec {
  static bool read(E& out, const nlohmann::json& j, FieldReader&) {
    int i = 0;
    std::string name;
    const auto& names = EnumNames<E>::names;
    if (detail::readJson(j, i)) {
      // An integer outside the table is rejected here, without trying it as a name: for ImageType
      // 2 gives Sliced, while 3 and -1 fail.
      if (i < 0 || i >= int(names.size())) return false;
      out = E(i);
      return true;
    }
    if (!detail::readJson(j, name)) return false;
    // The index of the matching name is the enum value, so "Radial360", found at k = 2, becomes
    // FillMethod::Radial360.
    for (std::size_t k = 0; k < names.size(); ++k)
      if (name == names[k]) { out = E(k); return true; }
    return false;
  }
  // An enum holds no object reference, so the RefMap is not needed and plain assignment is enough.
  static void copy(const E& src, E& dst, const RefMap&) { dst = src; }
};

// These specialisations must be declared before code that instantiates FieldCodec for the same
// enum.
template <> struct FieldCodec<TextAnchor> : NamedEnumCodec<TextAnchor> {};
template <> struct FieldCodec<ImageType> : NamedEnumCodec<ImageType> {};
template <> struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod> {};
template <> struct FieldCodec<ScrollMovement> : NamedEnumCodec<ScrollMovement> {};
template <> struct FieldCodec<ScrollbarDirection> : NamedEnumCodec<ScrollbarDirection> {};
template <> struct FieldCodec<LayoutKind> : NamedEnumCodec<LayoutKind> {};
template <> struct FieldCodec<GridConstraint> : NamedEnumCodec<GridConstraint> {};
template <> struct FieldCodec<ButtonTransition> : NamedEnumCodec<ButtonTransition> {};
template <> struct FieldCodec<LineTextureMode> : NamedEnumCodec<LineTextureMode> {};

}  // namespace eng
