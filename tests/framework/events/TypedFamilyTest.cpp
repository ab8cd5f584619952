// Every payload type of the channel table: the text form names the type, and a
// raise reaches the type's listener component with its value.
#include "engine/runtime/Runtime.h"
#include "framework/events/TypedGameEvents.h"

#include <gtest/gtest.h>

#include <optional>

using namespace EventArchitecture;

namespace {

// FAMILY(Int) defines IntFamily with Channel as IntGameEvent, Listener as IntGameEventListener and
// name as "Int". The closing semicolon is left to each use.
#define FAMILY(N)                           \
  struct N##Family {                        \
    using Channel = N##GameEvent;           \
    using Listener = N##GameEventListener;  \
    static constexpr const char* name = #N; \
  }
// A payload type is tested only if it is declared here and also listed in Families below.
FAMILY(Bool);
FAMILY(Byte);
FAMILY(Char);
FAMILY(Double);
FAMILY(Float);
FAMILY(SceneObject);
FAMILY(Int);
FAMILY(Long);
FAMILY(Object);
FAMILY(Quaternion);
FAMILY(SByte);
FAMILY(Short);
FAMILY(String);
FAMILY(Transform);
FAMILY(UInt);
FAMILY(ULong);
FAMILY(UShort);
FAMILY(Vector2);
FAMILY(Vector3);
FAMILY(Vector4);
#undef FAMILY

template <class F>
class TypedFamilyTest : public ::testing::Test {};

using Families = ::testing::Types<BoolFamily, ByteFamily, CharFamily, DoubleFamily, FloatFamily, SceneObjectFamily,
                                  IntFamily, LongFamily, ObjectFamily, QuaternionFamily, SByteFamily, ShortFamily,
                                  StringFamily, TransformFamily, UIntFamily, ULongFamily, UShortFamily, Vector2Family,
                                  Vector3Family, Vector4Family>;
TYPED_TEST_SUITE(TypedFamilyTest, Families);

TYPED_TEST(TypedFamilyTest, ChannelNamesItsTypeAndReachesItsListener) {
  using Channel = typename TypeParam::Channel;
  using T = typename Channel::ValueType;
  engine::Runtime rt;
  engine::SceneObject& o = rt.Scenes().CreateScene("S").CreateObject("o");
  o.SetActive(false);
  auto& listener = o.template AddComponent<typename TypeParam::Listener>();
  auto& channel = rt.Assets().template Create<Channel>("ch");
  // Set while the object is inactive, so the listener already has its channel when activation
  // starts it.
  listener.event = &channel;
  o.SetActive(true);
  // Empty until the response runs. The value sent is the type's default, so a plain T could not
  // show whether anything had arrived.
  std::optional<T> received;
  listener.TypedResponse().Add([&](const T& v) { received = v; });

  // Value initialisation works for every payload in the list, whether number, string, vector or
  // reference to an object, so one test body serves them all.
  const T sent{};
  channel.Raise(sent);
  rt.Step();
  ASSERT_TRUE(received.has_value());
  EXPECT_TRUE(*received == sent);
  EXPECT_EQ(channel.ToString(), std::string("GameEventBase<") + TypeParam::name + ">");
}

}  // namespace
