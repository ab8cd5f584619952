#pragma once
// What a level's wiring may do with the powered props: a piece whose sockets
// fill runs its `OnFilled` list once full (a toy, a chain toy), and a piece
// that can be played starts its show (a helicopter, battery lights). The
// wiring finds them by these faces and needs nothing else of them.
#include "framework/events/CallbackList.h"

namespace game {

class FillingPiece {
 public:
  virtual ~FillingPiece() = default;
  virtual EventArchitecture::CallbackList<>& OnFilled() = 0;
};

class PlayablePiece {
 public:
  virtual ~PlayablePiece() = default;
  virtual void Play() = 0;
};

}  // namespace game
