/*
 * Shows an overlay while its bar fills over kDuration, or hides it at once if the preference is
 * already set. The preference is set as the fill starts, so a reactivation during it hides the
 * overlay.
 */
#include "game/ui/LoadingScreen.h"

#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void LoadingScreen::OnActivate() {
  if (!quitHooked_) {
    quitHooked_ = true;
    // The key is captured by value, so changing `loading` later does not alter which preference is
    // reset.
    engine::Runtime::Current().Quitting().Subscribe([key = loading] { engine::Preferences::SetInt(key, 0); }).AddTo(*this);
  }

  isLoaded = engine::Preferences::GetInt(loading, 0);
  engine::SceneObject* overlay = root.Get();
  if (isLoaded != 0) {
    if (overlay) overlay->SetActive(false);
    return;
  }
  if (overlay) overlay->SetActive(true);
  engine::Weak<engine::Image> bar = loadingBar;
  engine::Weak<engine::SceneObject> weakRoot = root;
  engine::tweens::Float(0, 1, kDuration, [bar](float v) {
    if (auto* image = bar.Get()) image->SetFillAmount(v);
  })
      .OnComplete([weakRoot] {
        if (auto* o = weakRoot.Get()) o->SetActive(false);
      })
      .BoundTo(*this);
  engine::Preferences::SetInt(loading, 1);
}

}  // namespace game
