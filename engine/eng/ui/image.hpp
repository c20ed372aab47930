// eng::Image: a sprite (or a plain colour when it has none) stretched over the object's
// rectangle, tinted by its colour.
//
//   Image* img = obj->addComponent<Image>();
//   img->setSprite("common/btn_green");     // "pack/name"; "" = plain colour
//   img->type = ImageType::Filled; img->fillMethod = FillMethod::Radial360; img->fillAmount = 0.25f;
//
// Template fields: sprite, color, raycastTarget, imageType ("type" names the component),
// fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect, additive, holes,
// feather (the holes' soft edge), border (Sliced: [left, right, top, bottom] in units of
// the sprite's natural size, kept unstretched at each edge so a pill or panel can take any
// width without warped corners; edges shrink to fit a smaller rectangle; drawn upright:
// rotation is not followed).
// Filled images show a part of the sprite: Horizontal (fillOrigin 0 left, 1 right),
// Vertical (0 bottom, 1 top), Radial360 (origin 0 bottom, 1 right, 2 top, 3 left; clockwise
// unless fillClockwise is false). fillAmount 0..1. preserveAspect fits the sprite's
// natural aspect inside the rectangle around the pivot. additive draws with additive
// blending. material(): see material.hpp (holes and outline). Sliced images keep the
// sprite's `border` at its natural size and stretch the middle (9-slice); they are drawn
// upright over the bounding box of their corners (rotation is ignored).
//
// The sprite is resolved once per name and asked of the renderer once per drawn pixel size
// (the texture id is kept here); a texture the renderer evicted is asked for again.
// Not supported: tiled image types, sprite atlases, alpha-threshold hit tests.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "eng/platform/renderer.hpp"
#include "eng/ui/graphic.hpp"
#include "eng/ui/material.hpp"
#include "eng/ui/ui_enums.hpp"

namespace eng {

class Image : public Graphic {
 public:
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;        // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool additive = false;
  std::vector<float> border;   // Sliced: left, right, top, bottom, in sprite units

  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string_view packSlashName);   // "pack/name"
  void setSprite(std::string_view pack, std::string_view name);
  // Sizes the rectangle to the sprite's natural size (now if a renderer exists, else at the next draw).
  void setNativeSize();
  ImageMaterial& material() { return material_; }
  const ImageMaterial& material() const { return material_; }

  void draw(DrawContext& ctx) override;
  bool hitFilter(Vec2 local) const override;

  static void describe(FieldList<Image>& f);

 protected:
  void awake() override;

 private:
  TextureId texture(DrawContext& ctx, Vec2 sizeUnits);
  void applyNativeSize(DrawContext& ctx);
  Rect drawRect(DrawContext& ctx);
  void drawHoles(DrawContext& ctx, Rect r, Color c);
  int holeRects(Rect* out) const;
  void drawSoftHoles(DrawContext& ctx, Rect r, Color c);
  void drawFilled(DrawContext& ctx, TextureId tex, Rect r, Color c);
  bool drawSliced(DrawContext& ctx, Rect r, Color c);
  void drawQuadLocal(DrawContext& ctx, TextureId tex, Rect r, Rect uv, Color c);

  std::string sprite_;
  ImageMaterial material_;
  bool holesFlag_ = false;   // template field "holes": material kind Holes
  float featherField_ = 0;   // template field "feather": the material's feather
  bool spriteDirty_ = true, nativeSizePending_ = false;
  uint32_t epoch_ = 0;
  SpriteId spriteId_;
  TextureId texture_ = kNoTexture;
  int texW_ = 0, texH_ = 0;
};

}  // namespace eng
