#pragma once
// How a PropertyTween reads and writes its value. Each accessor is a plain
// value with Get() and Set(); the tween checks that the target is alive
// before it uses one.
#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Transform.h"

#include <functional>

namespace engine::tween_access {

struct Position {
  Transform* t;
  bool world;
  Vec3 Get() const { return world ? t->Position() : t->LocalPosition(); }
  void Set(const Vec3& v) const { world ? t->SetPosition(v) : t->SetLocalPosition(v); }
};

// One axis (0 x, 1 y, 2 z) of the position; the other two stay as they are.
struct PositionAxis {
  Transform* t;
  bool world;
  int axis;
  float Get() const { return Position{t, world}.Get()[axis]; }
  void Set(float v) const {
    Vec3 p = Position{t, world}.Get();
    p[axis] = v;
    Position{t, world}.Set(p);
  }
};

struct LocalScale {
  Transform* t;
  Vec3 Get() const { return t->LocalScale(); }
  void Set(const Vec3& v) const { t->SetLocalScale(v); }
};

struct MaterialColor {
  Material* m;
  Color Get() const { return m->GetColor(); }
  void Set(const Color& c) const { m->SetColor(c); }
};

struct MaterialAlpha {
  Material* m;
  float Get() const { return m->GetColor().a; }
  void Set(float a) const {
    Color c = m->GetColor();
    c.a = a;
    m->SetColor(c);
  }
};

struct MaterialOffset {
  Material* m;
  Vec2 Get() const { return m->TextureOffset(); }
  void Set(const Vec2& o) const { m->SetTextureOffset(o); }
};

template <class T>
struct Function {
  std::function<T()> get;
  std::function<void(T)> set;
  T Get() const { return get(); }
  void Set(const T& v) const { set(v); }
};

// Starts from a given value instead of reading one.
template <class T>
struct FromValue {
  T from;
  std::function<void(T)> set;
  T Get() const { return from; }
  void Set(const T& v) const { set(v); }
};

}  // namespace engine::tween_access
