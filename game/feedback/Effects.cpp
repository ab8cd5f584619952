#include "game/feedback/Effects.h"

#include "engine/runtime/Runtime.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/feedback/CollectFX.h"
#include "game/feedback/EffectTemplates.h"
#include "game/feedback/VFXSpawner.h"

namespace game {

Effects BuildEffects(int amount) {
  engine::Lifecycle::Batch batch(engine::Runtime::Current().GetLifecycle());
  Effects out;

  engine::SceneObject& holder = engine::CreateObject("CollectFX");
  out.collectFX = &holder.AddComponent<CollectFX>();
  // The label is a world-space canvas of its own, so it is drawn wherever it
  // rises, not only while the holder is in view. Sizes are world units.
  engine::SceneObject& counter = engine::CreateObject("Count", &holder.GetTransform());
  auto& rect = counter.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({4, 1.4f});
  counter.AddComponent<engine::Canvas>(engine::CanvasMode::WorldSpace);
  auto& label = counter.AddComponent<engine::Label>();
  label.SetFont(engine::FontLibrary::DefaultBold());
  label.SetFontSize(1.1f);
  label.SetColor({1.0f, 0.88f, 0.25f, 1.0f});
  label.SetOutline({0.05f, 0.07f, 0.14f, 1.0f}, 0.07f);
  label.SetShadow({0.05f, 0.07f, 0.14f, 0.55f}, {0.05f, -0.07f});
  counter.GetTransform().SetLocalScale({0, 0, 0});  // nothing shows until the first collection
  out.collectFX->count = &label;

  auto& spawner = engine::CreateObject("VFXSpawner").AddComponent<VFXSpawner>();
  spawner.collectFXTemplate = out.collectFX;
  spawner.explodeFXTemplate = effects::Explosion();
  spawner.socketFXTemplate = effects::SocketSpark();
  spawner.gemCannon = effects::GemCannon();
  spawner.upgradeFXTemplate = effects::UpgradeBurst();
  spawner.celebrationFXTemplate = effects::Celebration();
  out.spawner = &spawner;
  for (const engine::Prefab* p : {&spawner.explodeFXTemplate, &spawner.socketFXTemplate, &spawner.gemCannon,
                                  &spawner.upgradeFXTemplate})
    out.poolItems.push_back({*p, amount});
  // One finish a level: two copies are plenty.
  out.poolItems.push_back({spawner.celebrationFXTemplate, 2});
  return out;
}

}  // namespace game
