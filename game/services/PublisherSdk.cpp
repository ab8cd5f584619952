/*
 * Keeps one process-wide pointer that Install swaps and Current reads; the pointer owns nothing.
 */
#include "game/services/PublisherSdk.h"

namespace game {
namespace {
PublisherSdk* g_sdk = nullptr;
}

PublisherSdk* PublisherSdk::Current() { return g_sdk; }

PublisherSdk* PublisherSdk::Install(PublisherSdk* sdk) {
  PublisherSdk* old = g_sdk;
  g_sdk = sdk;
  return old;
}

}  // namespace game
