// The draws of one frame as the Renderer received them, kept so that the frame can be
// rasterised after its last draw and so that two frames can be compared: equal lists
// (with the same header: clear colour, output size, texture releases) give equal pixels,
// because textures never change under a live id. Comparison is bitwise; a float that
// differs only in sign of zero counts as a change, which costs a redraw, never a wrong frame.
// A steady frame allocates nothing: the arrays keep their capacity.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "eng/core/math.hpp"
#include "eng/platform/renderer.hpp"

namespace eng::detail {

struct DrawCommand {
  enum Kind : uint32_t { Triangles, Quad, NineSlice, PushClip, PopClip, Blend };
  uint32_t kind = 0;
  uint32_t texture = 0;  // TextureId value; Blend: the mode
  uint32_t first = 0, count = 0;              // Triangles: range of `vertices`
  uint32_t firstIndex = 0, indexCount = 0;    // Triangles: range of `indices`
  // Quad: corners (8), uv (4); NineSlice: dest (4), border (4), uv border (4); PushClip: rect (4).
  float f[12] = {};
  Color tint;
};
static_assert(sizeof(DrawCommand) == 22 * 4, "DrawCommand must have no padding: lists compare bitwise");
static_assert(sizeof(Vertex) == 8 * 4, "Vertex must have no padding: lists compare bitwise");

struct DrawHeader {
  Color clear;
  uint32_t width = 0, height = 0;
  uint64_t textureReleases = 0;
  bool operator==(const DrawHeader& o) const {
    return std::memcmp(&clear, &o.clear, sizeof clear) == 0 && width == o.width && height == o.height &&
           textureReleases == o.textureReleases;
  }
};

struct DrawList {
  DrawHeader header;
  std::vector<DrawCommand> commands;
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void reset(const DrawHeader& h) {
    header = h;
    commands.clear();
    vertices.clear();
    indices.clear();
  }
  bool operator==(const DrawList& o) const {
    return header == o.header && same(commands, o.commands) && same(vertices, o.vertices) && same(indices, o.indices);
  }

 private:
  template <class T>
  static bool same(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
  }
};

}  // namespace eng::detail
