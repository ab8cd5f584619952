/*
 * Exercises the value holders of the event framework: variables that raise on write, references
 * that read a constant or a variable, and collections that refuse duplicates. Most tests write
 * through one interface and read back through another, counting raises with a subscribed lambda.
 * The objects are built directly on the stack and need no runtime; where warnings matter, a
 * LogCapture records them.
 */
#include "LogCapture.h"
#include "framework/events/Collections.h"
#include "framework/events/QuaternionExtensions.h"
#include "framework/events/References.h"
#include "framework/events/Variables.h"

#include <gtest/gtest.h>

using namespace EventArchitecture;

namespace {

TEST(VariableTest, ClampedWritesAreLimitedAndEveryWriteRaises) {
  struct Case {
    float written, stored;
  };
  FloatVariable aspect("aspect");
  aspect.isClamped = true;
  aspect.minClampedValue = 0;
  aspect.maxClampedValue = 1;
  int raises = 0;
  aspect.Subscribe([&] { ++raises; });
  for (const Case c : {Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{0.25f, 0.25f}}) {
    aspect.SetValue(c.written);
    EXPECT_FLOAT_EQ(aspect.Value(), c.stored) << "writing " << c.written;
  }
  // All three writes raise, including the two whose value was limited: 1.5 was stored as 1 and -2
  // as 0.
  EXPECT_EQ(raises, 3);

  IntVariable lives("lives", 3);
  lives.isClamped = true;
  lives.minClampedValue = 0;
  lives.maxClampedValue = 5;
  lives.SetValue(9);
  EXPECT_EQ(static_cast<int32_t>(lives), 5);
  // Clamping applies at the moment of writing: 9 was stored as 5 while the switch was on, and the
  // same write goes through unchanged once it is off.
  lives.isClamped = false;
  lives.SetValue(9);
  EXPECT_EQ(lives.Value(), 9);
}

TEST(VariableTest, TypesWithoutLimitsIgnoreTheClampSwitch) {
  BoolVariable flag("flag");
  flag.isClamped = true;
  flag.maxClampedValue = false;
  flag.SetValue(true);
  EXPECT_TRUE(flag.Value());
  EXPECT_FALSE(flag.Clampable());

  DoubleVariable big("big");
  big.isClamped = true;
  big.maxClampedValue = 1.0;
  // The switch is on and 5 exceeds the maximum of 1, yet the value is stored whole because this
  // type has no clamping.
  big.SetValue(5.0);
  EXPECT_DOUBLE_EQ(big.Value(), 5.0);
  EXPECT_DOUBLE_EQ(big.MaxClampValue(), 0.0);  // no limits on a type that cannot clamp
}

TEST(VariableTest, ReadOnlyWriteKeepsTheValueRaisesAndWarnsWhenAsked) {
  LogCapture log;
  IntVariable fixed("fixed", 4);
  fixed.readOnly = true;
  int raises = 0;
  fixed.Subscribe([&] { ++raises; });
  fixed.SetValue(8);
  fixed.raiseWarning = false;
  fixed.SetValue(9);
  EXPECT_EQ(fixed.Value(), 4);
  // Both refused writes still raise, so listeners can be called although the value is unchanged.
  // Only the first logs, as raiseWarning was off for the second.
  EXPECT_EQ(raises, 2);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Tried to set value on fixed, but value is readonly!"}));

  // The scene variable is read-only whatever its switch says, also through the untyped value.
  SceneVariable level("level", SceneInfo{"Level3", 4, true});
  level.SetValue(SceneInfo{"Level9", 9, true});
  level.SetBaseValue(std::any(SceneInfo{"Level7", 7, true}));
  EXPECT_EQ(level.Value().sceneName, "Level3");
  EXPECT_TRUE(level.Value().IsSceneInBuildSettings());
  // One warning from fixed and two from level, one for the typed write and one for the untyped.
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines.back().text, "Tried to set value on level, but value is readonly!");
  EXPECT_EQ(log.lines.back().level, engine::LogLevel::Warning);
}

TEST(VariableTest, UntypedValueConvertsOrThrowsWithoutRaising) {
  Vector3Variable position("position");
  int raises = 0;
  position.Subscribe([&] { ++raises; });
  position.SetBaseValue(std::any(engine::Vec3{1, 2, 3}));
  EXPECT_EQ(std::any_cast<engine::Vec3>(position.BaseValue()), engine::Vec3(1, 2, 3));
  // The any holds an int and no conversion to a vector is tried. The exception leaves before
  // listeners are told, so raises stays at 1 from the valid write.
  EXPECT_THROW(position.SetBaseValue(std::any(7)), std::bad_any_cast);
  EXPECT_EQ(raises, 1);
  EXPECT_EQ(position.Type(), typeid(engine::Vec3));
}

TEST(VariableTest, TextFormIsTheValueOrNull) {
  SceneObjectVariable target("target");
  EXPECT_EQ(target.ToString(), "null");
  IntVariable coins("coins", 12);
  EXPECT_EQ(coins.ToString(), "12");
  StringVariable word("word", "volt");
  EXPECT_EQ(word.ToString(), "volt");
  Vector2Variable v("v", engine::Vec2{1.5f, -2});
  EXPECT_EQ(v.ToString(), "(1.5, -2)");
  // The signed byte must print as a number; streamed as a character type it would come out as a
  // control or extended character.
  SByteVariable small("small", -3);
  EXPECT_EQ(small.ToString(), "-3");
  // The value is a single 16-bit unit, while the expected text is a narrow string in which this
  // letter takes more than one byte under UTF-8.
  CharVariable letter("letter", u'\u00e9');
  EXPECT_EQ(letter.ToString(), "\u00e9");
}

TEST(ReferenceTest, ConstantOrVariable) {
  FloatReference loose;
  EXPECT_FALSE(loose.IsValueDefined());
  loose.SetValue(2.5f);  // no variable: switches to constant mode and keeps the value
  EXPECT_TRUE(loose.useConstant);
  EXPECT_FLOAT_EQ(loose.Value(), 2.5f);

  FloatVariable speed("speed", 7);
  int raises = 0;
  speed.Subscribe([&] { ++raises; });
  FloatReference bound;
  bound.variable = &speed;
  EXPECT_FLOAT_EQ(bound.Value(), 7);
  // With a variable attached the write goes to that variable, so its subscribers are told and
  // everyone else sharing it sees the 9.
  bound.SetValue(9);
  EXPECT_FLOAT_EQ(speed.Value(), 9);
  EXPECT_EQ(raises, 1);
  EXPECT_EQ(bound.ToString(), "9");

  const Action<> heard([&] { ++raises; });
  bound.AddListener(heard);
  loose.AddListener(heard);  // no variable: ignored
  speed.SetValue(1);
  // The count was 1. This one write reaches the direct subscription and the listener added through
  // bound, giving 3; the listener given to loose adds nothing.
  EXPECT_EQ(raises, 3);

  // A copy shares the variable; the constant constructor selects constant mode.
  auto copy = bound.CreateCopy();
  // CreateCopy hands back a base pointer, so the cast also proves that the copy kept its concrete
  // type.
  auto* typedCopy = dynamic_cast<FloatReference*>(copy.get());
  ASSERT_NE(typedCopy, nullptr);
  EXPECT_EQ(typedCopy->variable, &speed);
  const FloatReference constant(3);
  EXPECT_TRUE(constant.useConstant);
  EXPECT_FLOAT_EQ(constant.Value(), 3);
}

TEST(CollectionTest, BehavesAsAListThatAddsEachValueOnce) {
  IntCollection ids("ids");
  ids.Add(4);
  ids.Add(8);
  ids.Add(4);
  EXPECT_EQ(ids.ToArray(), (std::vector<int32_t>{4, 8}));
  EXPECT_EQ(ids.ToString(), "Collection<Int>(2)");
  // Gives 1, 4, 8, which puts 8 at index 2. Removing 4 leaves 1, 8, removing the absent 99 changes
  // nothing, and writing index 0 ends with 2, 8.
  ids.Insert(0, 1);
  EXPECT_EQ(ids.IndexOf(8), 2);
  EXPECT_EQ(ids.IndexOf(99), -1);
  ids.Remove(4);
  ids.Remove(99);
  ids[0] = 2;
  EXPECT_EQ(ids.ToArray(), (std::vector<int32_t>{2, 8}));
  // With two elements the valid indices are 0 and 1, so removal at 2 throws, as does insertion at
  // 3, which would leave a gap.
  EXPECT_THROW(ids.RemoveAt(2), std::out_of_range);
  EXPECT_THROW(ids.Insert(3, 0), std::out_of_range);

  // Untyped view of the same list.
  BaseCollection& untyped = ids;
  EXPECT_TRUE(untyped.Contains(std::any(int32_t{8})));
  // The types must match exactly: a double 8.0 is not found in a list of int32_t even though the
  // number 8 is in it.
  EXPECT_FALSE(untyped.Contains(std::any(8.0)));
  untyped.Set(1, std::any(int32_t{5}));
  EXPECT_EQ(std::any_cast<int32_t>(untyped.Get(1)), 5);
  EXPECT_EQ(untyped.List().size(), 2u);
  EXPECT_THROW(untyped.Get(5), std::out_of_range);

  BoolCollection flags("flags");  // a list of bool still hands out bool&
  flags.Add(true);
  flags[0] = false;
  EXPECT_FALSE(flags[0]);
  SceneCollection scenes("scenes");
  EXPECT_EQ(scenes.ToString(), "Collection<SceneVariable>(0)");
}

TEST(QuaternionExtensionsTest, CopyComponentsUnchanged) {
  // The squares add up to 0.95, so this is not a unit quaternion and any normalising during the
  // conversion would change the components.
  const engine::Vec4 v{0.1f, 0.2f, 0.3f, 0.9f};
  const engine::Quat q = ToQuaternion(v);
  EXPECT_FLOAT_EQ(q.x, 0.1f);
  EXPECT_FLOAT_EQ(q.w, 0.9f);
  EXPECT_EQ(ToVector4(q), v);
}

}  // namespace

TEST(VariableTest, CurveAndClipFamiliesHoldTheirValuesAndCompareByContent) {
  // A straight line from value 0 at time 0 to value 2 at time 1, hence the 1.0 expected at time
  // 0.5 and the two keys in the text form.
  const engine::AnimationCurve ramp = engine::AnimationCurve::Linear(0, 0, 1, 2);
  AnimationCurveVariable curve("speedCurve");
  int raises = 0;
  curve.Subscribe([&] { ++raises; });
  curve.SetValue(ramp);
  EXPECT_EQ(raises, 1);
  EXPECT_FLOAT_EQ(curve.Value().Evaluate(0.5f), 1.0f);
  EXPECT_EQ(curve.ToString(), "AnimationCurve(2 keys)");
  AnimationCurveReference byVariable;
  byVariable.variable = &curve;
  EXPECT_EQ(byVariable.Value(), ramp);
  AnimationCurveCollection curves("curves");
  curves.Add(ramp);
  curves.Add(engine::AnimationCurve::Linear(0, 0, 1, 2));  // equal keys: the same curve
  EXPECT_EQ(curves.Count(), 1u);

  auto beep = std::make_shared<const engine::AudioClip>("beep", 8000, std::vector<float>(80, 0.5f));
  AudioClipVariable clip("hitClip");
  EXPECT_EQ(clip.ToString(), "null");
  clip.SetValue(beep);
  EXPECT_EQ(clip.ToString(), "beep");
  const AudioClipReference constant(beep);
  EXPECT_EQ(constant.Value(), beep);
  AudioClipCollection clips("clips");
  clips.Add(beep);
  clips.Add(beep);
  clips.Add(nullptr);
  // The repeated pointer is dropped, but null counts as a value of its own, leaving beep and null.
  EXPECT_EQ(clips.Count(), 2u);
  EXPECT_EQ(clips.ToString(), "Collection<AudioClip>(2)");
}
