/*
 * Gives piece kinds a simple look made of shared shapes and the level look's materials. Looks
 * builds a map from kind name to a function that dresses one object, reading sizes and variants
 * from the piece's settings when it runs. RegisterPlaceholderPieces then registers each function
 * whose kind has no behaviour yet. Behaviours that should win must therefore be registered before
 * it is called.
 */
#include "game/art/PlaceholderPieces.h"

#include "engine/scene/SceneObject.h"
#include "game/art/Shapes.h"
#include "game/content/LevelData.h"
#include "game/content/PieceKinds.h"
#include "game/flow/PieceBehaviours.h"

#include <cmath>
#include <functional>
#include <map>

namespace game {

namespace {

using engine::MaterialPtr;
using engine::SceneObject;
using engine::Vec3;
using Look = std::function<void(SceneObject&, const PieceData&, const PieceContext&)>;

// The alpha given replaces the colour's own, so an opaque palette colour can tint a see-through
// panel.
MaterialPtr Tinted(const std::string& name, engine::Color c, float alpha) {
  auto m = std::make_shared<engine::Material>(name, engine::Color{c.r, c.g, c.b, alpha});
  m->SetShading(engine::Shading::Transparent);
  m->SetSpecular(0.6f);
  return m;
}

// The width is the clear opening between the posts. Taking the box as one unit wide, a width of 3
// puts the post centres at 1.6 either side and their inner faces at 1.5, while the header spans
// 3.4 to the outer faces. The panel stops at 1.7, just inside the header's lower edge at 1.675, so
// no gap shows.
void Gate(SceneObject& o, float width, const MaterialPtr& frame, const MaterialPtr& panel) {
  const Shapes& s = Shapes::Get();
  const float h = 1.9f;
  for (float side : {-0.5f, 0.5f})
    AddVisual(o, "Post", s.box, {frame}, {side * (width + 0.2f), h * 0.5f, 0}, {0.2f, h, 0.2f});
  AddVisual(o, "Header", s.box, {frame}, {0, h, 0}, {width + 0.4f, 0.45f, 0.22f});
  AddVisual(o, "Panel", s.box, {panel}, {0, (h - 0.2f) * 0.5f, 0}, {width, h - 0.2f, 0.06f});
}

// The lambdas capture by value, and capturing a reference that way copies what it refers to. They
// can therefore outlive the look passed in, while the copied pointers still lead to the same
// shared materials. The tinted panels are made once per call, not once per gate.
std::map<std::string, Look> Looks(const LevelLook& look) {
  const LookMaterials& m = look.materials;
  const Shapes& s = Shapes::Get();
  const MaterialPtr goodPanel = Tinted("GatePanelGood", look.palette.gateGood, 0.35f);
  const MaterialPtr badPanel = Tinted("GatePanelBad", look.palette.gateBad, 0.35f);
  const MaterialPtr multiplierPanel = Tinted("GatePanelMultiplier", look.palette.multiplier, 0.35f);
  const MaterialPtr pit = Tinted("FailArea", look.palette.socket, 0.55f);
  std::map<std::string, Look> looks;

  looks["collectable"] = [=](SceneObject& o, const PieceData&, const PieceContext&) {
    AddVisual(o, "Battery", s.battery, {m.battery, m.batteryCap, m.batteryCap}, {0, 0.5f, 0}, Vec3{0.55f});
  };
  looks["gem"] = [=](SceneObject& o, const PieceData&, const PieceContext&) {
    // Turning the box about both x and z stands it on a corner instead of a flat face.
    AddVisual(o, "Gem", s.box, {m.gem}, {0, 0.65f, 0}, Vec3{0.42f}, {45, 0, 45});
  };
  looks["slicer"] = [=](SceneObject& o, const PieceData& d, const PieceContext&) {
    const float w = d.settings.Float("width");
    AddVisual(o, "Slot", s.box, {m.socket}, {0, 0.01f, 0}, {0.22f, 0.04f, w + 0.2f});
    // The 90 degree turn about z lays the disc's axis along x, so the blade stands upright in line
    // with z. Its y scale is then the thickness across the road, and the slot is 0.2 longer than
    // the width.
    AddVisual(o, "Blade", s.disc, {m.blade}, {0, 0.2f, 0}, {w, 1.6f, w}, {0, 0, 90});
    AddVisual(o, "Rim", s.ring, {m.hazard}, {0, 0.2f, 0}, {w, 1.4f, w}, {0, 0, 90});
    AddVisual(o, "Hub", s.cylinder, {m.hazard}, {0, 0.2f, 0}, {0.35f, 0.24f, 0.35f}, {0, 0, 90});
  };
  looks["battery-gate"] = [=](SceneObject& o, const PieceData& d, const PieceContext&) {
    // A type other than "increase" gets the bad colours.
    const bool good = d.settings.String("type") == "increase";
    Gate(o, d.settings.Float("width"), good ? m.gateGood : m.gateBad, good ? goodPanel : badPanel);
  };
  looks["multiplier-gate"] = [=](SceneObject& o, const PieceData& d, const PieceContext&) {
    Gate(o, d.settings.Float("width"), m.multiplier, multiplierPanel);
  };
  looks["jump-ramp"] = [=](SceneObject& o, const PieceData& d, const PieceContext&) {
    const float w = d.settings.Float("width"), l = d.settings.Float("length"), h = d.settings.Float("height");
    AddVisual(o, "Ramp", s.wedge, {m.ramp}, {0, 0, 0}, {w, h, l});
    // The arrows lie on the slope at 30% and 70% of its length. For a height of 1 and length of 4
    // the pitch is about 14 degrees, and the first arrow sits at y 0.32, z 1.2. The angle is
    // negated to lift the far end.
    const float pitch = std::atan2(h, l) * engine::kRad2Deg;
    for (int i = 0; i < 2; ++i) {
      const float t = 0.3f + 0.4f * static_cast<float>(i);
      AddVisual(o, "Arrow", s.arrow, {m.roadLine}, {0, h * t + 0.02f, l * t}, {w * 0.5f, 1, 1.1f}, {-pitch, 0, 0});
    }
  };
  looks["jump-button"] = [=](SceneObject& o, const PieceData& d, const PieceContext&) {
    const float w = d.settings.Float("width");
    AddVisual(o, "Pad", s.disc, {m.ramp}, {0, 0.05f, 0}, {w, 1, w});
    AddVisual(o, "Button", s.disc, {m.hazard}, {0, 0.12f, 0}, {w * 0.55f, 1.2f, w * 0.55f});
  };
  looks["overpass"] = [=](SceneObject& o, const PieceData& d, const PieceContext&) {
    const float w = d.settings.Float("width");
    AddVisual(o, "Up", s.wedge, {m.wall}, {0, 0, -1.5f}, {w, 0.35f, 1.5f});
    // Turned half round, this wedge rises from z = 1.5 back to 0 and meets the other at the 0.35
    // high crest.
    AddVisual(o, "Down", s.wedge, {m.wall}, {0, 0, 1.5f}, {w, 0.35f, 1.5f}, {0, 180, 0});
  };
  looks["turn"] = [=](SceneObject& o, const PieceData&, const PieceContext&) {
    for (int i = 0; i < 3; ++i)
      AddVisual(o, "Chevron", s.arrow, {m.marker}, {0, 0.02f, 1.4f * static_cast<float>(i)}, {2.2f, 1, 1.2f});
  };
  looks["speed-pad"] = [=](SceneObject& o, const PieceData& d, const PieceContext&) {
    // A direction other than "up" is drawn as a slowing pad, with its arrows turned to face back.
    const bool up = d.settings.String("direction") == "up";
    const float w = d.settings.Float("width");
    const MaterialPtr& c = up ? m.speedUp : m.speedDown;
    // Centred at 1.5 and 4 long, the pad covers z from -0.5 to 3.5, which takes in the arrows at
    // 0.3, 1.5 and 2.7.
    AddVisual(o, "Pad", s.box, {c}, {0, 0.01f, 1.5f}, {w * 0.8f, 0.02f, 4.0f});
    for (int i = 0; i < 3; ++i)
      AddVisual(o, "Arrow", s.arrow, {m.roadLine}, {0, 0.03f, 0.3f + 1.2f * static_cast<float>(i)}, {w * 0.45f, 1, 1},
                {0, up ? 0.0f : 180.0f, 0});
  };
  looks["socket"] = [=](SceneObject& o, const PieceData&, const PieceContext&) {
    AddVisual(o, "Base", s.cylinder, {m.socket}, {0, 0.08f, 0}, {0.9f, 0.16f, 0.9f});
    AddVisual(o, "Ring", s.ring, {m.marker}, {0, 0.17f, 0}, Vec3{0.75f});
  };
  looks["fail-area"] = [=](SceneObject& o, const PieceData& d, const PieceContext&) {
    // Shifting by half the length makes the area start at the piece's origin and run forward.
    AddVisual(o, "Pit", s.plane, {pit}, {0, -0.4f, d.settings.Float("length") * 0.5f},
              {d.settings.Float("width"), 1, d.settings.Float("length")});
  };
  looks["wall"] = [=](SceneObject& o, const PieceData& d, const PieceContext&) {
    // Only "left" gives the negative side; other values put the wall on the right. The offset is
    // measured to the wall's middle.
    const float side = d.settings.String("side") == "left" ? -1.0f : 1.0f, l = d.settings.Float("length");
    AddVisual(o, "Wall", s.box, {m.wall}, {side * d.settings.Float("offset"), 0.5f, l * 0.5f}, {0.4f, 1.0f, l});
  };
  looks["finish:plain"] = [=](SceneObject& o, const PieceData&, const PieceContext&) {
    // Raised slightly so that the line does not flicker against the road surface.
    AddVisual(o, "Line", s.plane, {m.checker}, {0, 0.016f, 0}, {6.0f, 1, 0.9f});
    for (float side : {-1.0f, 1.0f})
      AddVisual(o, "Post", s.box, {m.roadSide}, {side * 3.8f, 2.0f, 0}, {0.45f, 4.0f, 0.45f});
    AddVisual(o, "Banner", s.box, {m.checker}, {0, 4.1f, 0}, {8.2f, 1.1f, 0.3f});
  };
  looks["finish:bulb"] = [=](SceneObject& o, const PieceData&, const PieceContext& ctx) {
    AddVisual(o, "Line", s.plane, {m.checker}, {0, 0.016f, 0}, {6.0f, 1, 0.9f});
    // Leaves 6 units of road for the converter. A road of 20 gives a run of 14, with bulb pairs at
    // 3, 6, 9 and 12 and the converter at 15. Roads of 10 or less use the minimum of 4, which
    // keeps one pair at 3.
    const float run = std::max(ctx.roadLength - 6.0f, 4.0f);
    for (float z = 3.0f; z < run; z += 3.0f)
      for (float side : {-1.0f, 1.0f}) {
        AddVisual(o, "Socket", s.cylinder, {m.socket}, {side * 3.9f, 0.2f, z}, {0.5f, 0.4f, 0.5f});
        AddVisual(o, "Bulb", s.sphere, {m.bulb}, {side * 3.9f, 0.75f, z}, Vec3{0.7f});
      }
    AddVisual(o, "Converter", s.box, {m.speedUp}, {0, 0.9f, run + 1.0f}, {5.0f, 1.8f, 1.6f});
  };
  return looks;
}

}  // namespace

void RegisterPlaceholderPieces(const LevelLook& look) {
  for (auto& [kind, dress] : Looks(look)) {
    // Skipping known kinds keeps a behaviour that was registered earlier from being replaced by
    // this plain look.
    if (FindPieceBehaviour(kind)) continue;
    RegisterPieceBehaviour(kind, dress);
  }
}

}  // namespace game
