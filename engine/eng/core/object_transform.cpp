// The transform and the interface rectangle of Object.
#include "eng/core/object.hpp"

namespace eng {

// ---- transform ----

void Object::markTransformDirty() {
  // A dirty object's subtree is always dirty too, so the walk stops at dirty children.
  if (worldDirty_) return;
  worldDirty_ = inverseDirty_ = true;
  for (Object* c : children_) c->markTransformDirty();
}

void Object::updateWorld() const {
  if (!worldDirty_) return;
  Affine local = Affine::trs(localPosition_, localRotation_, localScale_);
  // Asking the parent for its matrix cleans the chain above first, so no object is ever clean
  // under a dirty parent. markTransformDirty() relies on that to stop early.
  world_ = parent_ ? parent_->worldMatrix() * local : local;
  worldDirty_ = false;
  inverseDirty_ = true;
}

const Affine& Object::worldMatrix() const {
  updateWorld();
  return world_;
}

const Affine& Object::worldInverse() const {
  updateWorld();
  // The inverse has its own flag, so it is computed only when someone asks for it.
  if (inverseDirty_) {
    worldInverse_ = world_.inverse();
    inverseDirty_ = false;
  }
  return worldInverse_;
}

void Object::setLocalPosition(Vec2 p) {
  localPosition_ = p;
  // Keeps localPosition_ equal to reference plus anchoredPosition_; otherwise the next relayout()
  // would move the object back.
  anchoredPosition_ = p - anchorReference();
  markTransformDirty();
}

void Object::setLocalScale(Vec2 s) {
  localScale_ = s;
  markTransformDirty();
}

void Object::setLocalRotation(float degrees) {
  localRotation_ = degrees;
  markTransformDirty();
}

Vec2 Object::position() const {
  const Affine& m = worldMatrix();
  return {m.tx, m.ty};
}

void Object::setPosition(Vec2 world) { setLocalPosition(parent_ ? parent_->worldToLocal(world) : world); }

float Object::rotation() const {
  float r = 0;
  // The sum is not wrapped: 270 under 180 reads 450.
  for (const Object* o = this; o; o = o->parent_) r += o->localRotation_;
  return r;
}

Vec2 Object::worldScale() const {
  Vec2 s{1, 1};
  for (const Object* o = this; o; o = o->parent_) s = s.scaled(o->localScale_);
  return s;
}

// ---- interface rectangle ----

Vec2 Object::anchorReference() const {
  if (!parent_) return {};
  Vec2 size = parent_->rectSize_;
  Vec2 parentMin = -parent_->pivot_.scaled(size);
  // A 200 x 100 parent with a centred pivot has its min at (-100, -50); with both anchors at (1,
  // 1) the reference is (100, 50).
  return parentMin + size.scaled(anchorMin_ + (anchorMax_ - anchorMin_).scaled(pivot_));
}

void Object::relayout() {
  // Anchors 0 to 1 across a 1024 wide parent with a sizeDelta of -24 give a width of 1000.
  Vec2 size = parent_ ? parent_->rectSize_.scaled(anchorMax_ - anchorMin_) + sizeDelta_ : sizeDelta_;
  localPosition_ = anchorReference() + anchoredPosition_;
  markTransformDirty();
  // Children take only size and pivot from here, so an unchanged size ends the recursion. Their
  // matrices are already marked dirty.
  if (size == rectSize_) return;
  rectSize_ = size;
  for (Object* c : children_) c->relayout();
}

void Object::setAnchorMin(Vec2 v) { setAnchors(v, anchorMax_); }
void Object::setAnchorMax(Vec2 v) { setAnchors(anchorMin_, v); }

void Object::setAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  relayout();
}

// A new pivot leaves the size as it was, so relayout() does not go down by itself.
void Object::setPivot(Vec2 v) {
  pivot_ = v;
  relayout();
  for (Object* c : children_) c->relayout();  // their reference points hang on this pivot
}

void Object::setSizeDelta(Vec2 v) {
  sizeDelta_ = v;
  relayout();
}

void Object::setAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  localPosition_ = anchorReference() + v;
  markTransformDirty();
}

void Object::setRectSize(Vec2 size) {
  // The part of the size that comes from the anchors; a root has none, so its sizeDelta is its
  // size.
  Vec2 stretch = parent_ ? parent_->rectSize_.scaled(anchorMax_ - anchorMin_) : Vec2{};
  setSizeDelta(size - stretch);
}

Rect Object::localRect() const {
  Vec2 min = -pivot_.scaled(rectSize_);
  return {min.x, min.y, rectSize_.x, rectSize_.y};
}

void Object::worldCorners(Vec2 (&out)[4]) const {
  Rect r = localRect();
  const Affine& m = worldMatrix();
  // Each corner is transformed separately, so a rotated rectangle keeps its true shape.
  out[0] = m.apply({r.x, r.y});
  out[1] = m.apply({r.x, r.y + r.h});
  out[2] = m.apply({r.x + r.w, r.y + r.h});
  out[3] = m.apply({r.x + r.w, r.y});
}

}  // namespace eng
