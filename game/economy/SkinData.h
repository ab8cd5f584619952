#pragma once
// The equipped battery skin, persisted under "Skin". Indices 0-5 are the
// common skins, 6-11 the rare ones.
#include "engine/scene/Component.h"
#include "engine/scene/DataAsset.h"

#include <string>

namespace game {

// Skin i is owned when the save data holds 1 under the key "i" ("0".."11");
// the first common skin always is.
bool IsSkinOwned(int index);

class SkinData : public engine::DataAsset {
 public:
  SkinData() : DataAsset("SkinData") {}

  std::string skinKey = "Skin";

  int CurrentSkinIndex() const { return currentSkinIndex_; }
  void SaveSkin(int index);
  void SetSkinIndex(int index) { currentSkinIndex_ = index; }
  void LoadSkin();
  // Advances to the next skin the player owns, with wrap-around at the number
  // of battery models, and stores it. (The chain never wears a look the
  // shop would show as not owned; with one skin owned it stays.)
  void IncreaseSkinIndex();

  void OnActivate() override { LoadSkin(); }

 private:
  int currentSkinIndex_ = 0;
};

// Scene code's way to the skin record.
class SkinDataHandler : public engine::Component {
 public:
  static SkinDataHandler* Instance() { return instance_.Get(); }
  SkinData* skinData = nullptr;
  SkinData* GetSkinData() const { return skinData; }

  void OnActivate() override { instance_ = this; }

 private:
  static inline engine::Weak<SkinDataHandler> instance_;
};

}  // namespace game
