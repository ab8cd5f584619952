#pragma once
// One layout pass over an element and the active elements below it: each
// vertical group places its children, then each element writes its position
// from its anchors.
namespace engine {

class SceneObject;

void LayOutUiTree(SceneObject& root);

}  // namespace engine
