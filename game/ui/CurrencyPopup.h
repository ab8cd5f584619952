#pragma once
// The coin counter: the balance plus the coins already earned in this run,
// so coins count up the moment they reach it, before the level pays them.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace game {

class Currency;

class CurrencyPopup : public engine::Component {
 public:
  Currency* currency = nullptr;
  engine::Weak<engine::Label> currencyText;

  void OnCreate() override;
  std::string TypeName() const override { return "CurrencyPopup"; }

 private:
  void Refresh(int balance, int runCoins);
};

}  // namespace game
