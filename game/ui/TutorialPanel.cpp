/*
 * Hides the hint at creation and listens to two events: one marks the level as a tutorial, the
 * other shows the hint if that mark is set and starts a timer that hides it again. The mark must
 * therefore be set before the start event arrives.
 */
#include "game/ui/TutorialPanel.h"

#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/GameEventBase.h"

namespace game {

void TutorialPanel::OnCreate() {
  thisTutorialLevel = false;
  if (auto* hint = content.Get()) hint->SetActive(false);
  if (onFirstTutorialShowed) onFirstTutorialShowed->Subscribe([this] { thisTutorialLevel = true; }).AddTo(Owner());
  if (onGameStart)
    onGameStart
        ->Subscribe([this] {
          if (!thisTutorialLevel) return;
          engine::SceneObject* hint = content.Get();
          if (!hint) return;
          hint->SetActive(true);
          engine::Weak<engine::SceneObject> weak(hint);
          engine::streams::Timer(skipTutorialDuration)
              .Subscribe([weak] {
                if (auto* o = weak.Get()) o->SetActive(false);
              })
              .AddTo(Owner());
        })
        .AddTo(Owner());
}

}  // namespace game
