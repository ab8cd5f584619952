/*
 * Reads the settings of a level piece and wraps the builders that turn it into scene objects. The
 * typed readers all go through Setting, which tries the piece's own value and then its kind's
 * default. Both Batched overloads run a build inside one lifecycle batch; the wired one binds the
 * scene's wiring and passes the result to the plain one.
 */
#include "game/battery/ChainPieces.h"

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "game/battery/PieceBuilders.h"
#include "game/content/PieceKinds.h"

namespace game {

namespace {

// Null means nothing was found. A null stored on the piece itself is returned as it is, so the
// caller's fallback applies and the kind's default is skipped.
nlohmann::json Setting(const PieceData& data, const std::string& name) {
  const nlohmann::json& values = data.settings.Values();
  if (auto it = values.find(name); it != values.end()) return *it;
  if (const PieceKind* kind = FindPieceKind(data.kind))
    for (const ParamSpec& p : kind->params)
      if (p.name == name) return p.defaultValue;
  return nullptr;
}

template <class T>
T SettingAs(const PieceData& data, const std::string& name, T fallback) {
  const nlohmann::json v = Setting(data, name);
  // A value of the wrong type, such as text read as a float, throws here; a fractional number read
  // as an int is cut, 2.7 to 2.
  return v.is_null() ? fallback : v.get<T>();
}

}  // namespace

std::string PieceTag(const PieceData& data) {
  if (!data.tag.empty()) return data.tag;
  const PieceKind* kind = FindPieceKind(data.kind);
  return kind ? kind->defaultTag : "Untagged";
}

float PieceFloat(const PieceData& data, const std::string& name) { return SettingAs<float>(data, name, 0.0f); }
int PieceInt(const PieceData& data, const std::string& name) { return SettingAs<int>(data, name, 0); }
bool PieceBool(const PieceData& data, const std::string& name) { return SettingAs<bool>(data, name, false); }
std::string PieceString(const PieceData& data, const std::string& name) {
  return SettingAs<std::string>(data, name, "");
}

PieceBehaviour Batched(PieceBehaviour build) {
  return [build = std::move(build)](engine::SceneObject& piece, const PieceData& data, const PieceContext& ctx) {
    // Held until build returns, so components start with their fields already wired.
    engine::Lifecycle::Batch batch(engine::Runtime::Current().GetLifecycle());
    build(piece, data, ctx);
  };
}

// The wiring is copied into the behaviour: later changes to the caller's struct are not seen, and
// the channels it points at must outlive the behaviour.
PieceBehaviour Batched(WiredBuild build, const ChainPieceWiring& wiring) {
  return Batched([build, wiring](engine::SceneObject& piece, const PieceData& data, const PieceContext& ctx) {
    build(piece, data, ctx, wiring);
  });
}

engine::BoxCollider& Trigger(engine::SceneObject& o, const engine::Vec3& size, const engine::Vec3& centre) {
  auto& c = o.AddComponent<engine::BoxCollider>(size, centre);
  c.SetTrigger(true);
  return c;
}

}  // namespace game
