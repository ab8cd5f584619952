#include "engine/ui/UiLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {

void LayOutUiTree(SceneObject& root) {
  if (!root.ActiveInHierarchy()) return;
  if (auto* rect = root.GetComponent<RectTransform>()) {
    // Fitting the content may change this element's own size, never its position.
    if (auto* group = root.GetComponent<VerticalLayout>(); group && group->Enabled()) group->Arrange();
    rect->ApplyLayout();
  }
  for (Transform* child : root.GetTransform().Children()) LayOutUiTree(child->Owner());
}

}  // namespace engine
