/*
 * Multiplies colour by state tint per channel, alpha included, and looks up the rect on the same
 * object.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DrawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::GetRectTransform() const { return Owner().GetComponent<RectTransform>(); }

}  // namespace engine
