// The legacy curve binder: ids and their hashes, the attribute rules, finding targets by path, and writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/Binder/LegacyCurveBinder.h"
#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Tests/Runtime/Animation/Component/AnimationComponentFixture.h"

using AnimationComponentTesting::AnimationComponentTest;

namespace
{
// Expected property ids are looked up here at run time, so the material cases can compare
// target.propertyID with a name and need no fixed numbers.
int PropertyID(const char* name)
{
    FastPropertyName property;
    property.Init(name);
    return property.index;
}
} // namespace

// HashCurveID takes the path and the attribute but no class id, so curves that differ only in
// class share a hash. The map therefore has to compare the whole id after the hashes agree.
TEST(CurveIDMap, OnePathUnderTwoClassIdsIsTwoIdsWithOneHash)
{
    const uint32_t hash = HashCurveID("Arm", "m_Enabled");
    EXPECT_EQ(hash, HashCurveID("Arm", "m_Enabled"));
    EXPECT_NE(hash, HashCurveID("Leg", "m_Enabled"));
    // Even two empty strings must not hash to 0 or 1.
    EXPECT_GT(HashCurveID("", ""), 1u);
    CurveIDMap map;
    EXPECT_EQ(map.Insert(CurveID("Arm", 111, "m_Enabled", 0, hash)), 0);
    EXPECT_EQ(map.Insert(CurveID("Arm", 23, "m_Enabled", 0, hash)), 1);
    // Inserting an id a second time gives back the index it already has, 0, and adds no entry: the
    // count below stays at 2.
    EXPECT_EQ(map.Insert(CurveID("Arm", 111, "m_Enabled", 0, hash)), 0);
    EXPECT_EQ(map.Find(CurveID("Arm", 23, "m_Enabled", 0, hash)), 1);
    // The fourth argument is part of the identity too: with 7 in place of 0 the hash still agrees,
    // but the lookup gives -1.
    EXPECT_EQ(map.Find(CurveID("Arm", 23, "m_Enabled", 7, hash)), -1);
    EXPECT_EQ(map.GetCount(), 2);
}

// Growing the table must not renumber anything, because BindCurves uses a curve's index here as
// its position in the target list.
TEST(CurveIDMap, IndexesFollowFirstInsertionAcrossGrowth)
{
    CurveIDMap map;
    EXPECT_EQ(map.GetBucketCount(), 32);
    std::vector<std::string> paths;
    for (int i = 0; i < 100; ++i)
        paths.push_back("Bone" + std::to_string(i));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(map.Insert(PositionCurveID(paths[i].c_str())), i);
    EXPECT_EQ(map.GetCount(), 100);
    // 128 buckets would not do, since their half is 64; 256 has a half of 128.
    EXPECT_EQ(map.GetBucketCount(), 256) << "the smallest power of two whose half exceeds 100";
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(map.Find(PositionCurveID(paths[i].c_str())), i);
    // Bone7 is in the map for its position, so a rotation id on the same path has to miss.
    EXPECT_EQ(map.Find(RotationCurveID("Bone7")), -1);
    int visited = 0;
    map.ForEach([&](const CurveID&, int) { ++visited; });
    EXPECT_EQ(visited, 100);
    // The half must be strictly greater than the size asked for: half of 2048 is exactly 1024, so
    // the table starts at 4096.
    EXPECT_EQ(CurveIDMap(1024).GetBucketCount(), 4096);
}

// An attribute reads as an optional "[index].", a property name and an optional suffix.
// "[2]._Color.a" gives material 2, property _Color and component 3; without brackets the index is
// 0. Scale and offset share one vector, so scale.x is component 0 while offset.x and offset.y are
// 2 and 3. An unknown suffix refuses the whole attribute instead of falling back to a plain float.
TEST_F(AnimationComponentTest, MaterialAttributesByIndexPropertyAndSuffix)
{
    struct Case
    {
        const char* attribute;
        bool bound;
        int kind, component, materialIndex;
        const char* property;
    } cases[] = {
        {"[2]._Color.a", true, kCurveMaterialVectorComponent, 3, 2, "_Color"},
        {"_MainTex.offset.x", true, kCurveMaterialScaleOffset, 2, 0, "_MainTex"},
        {"_MainTex.offset.y", true, kCurveMaterialScaleOffset, 3, 0, "_MainTex"},
        {"_MainTex.scale.x", true, kCurveMaterialScaleOffset, 0, 0, "_MainTex"},
        {"_Color.r", true, kCurveMaterialVectorComponent, 0, 0, "_Color"},
        {"_Color.z", true, kCurveMaterialVectorComponent, 2, 0, "_Color"},
        {"_Shininess", true, kCurveMaterialFloat, 0, 0, "_Shininess"},
        {"_Color.rgb", false, 0, 0, 0, nullptr},
        {"_Color.q", false, 0, 0, 0, nullptr},
        // A negative or garbled index would reach outside the renderer's material list.
        {"[-1]._Color.a", false, 0, 0, 0, nullptr},
        {"[x]._Color.a", false, 0, 0, 0, nullptr},
        {"[99999999999]._Color", false, 0, 0, 0, nullptr},
    };
    // Material attributes resolve by name alone; any live object stands for the renderer.
    Object& anyObject = *m_Root;
    for (const Case& c : cases)
    {
        CurveTarget target;
        const bool bound = ResolveAttribute(ClassID::kMaterial, anyObject, c.attribute, target);
        // Refused attributes are checked for the refusal alone; the zeros in their rows are
        // placeholders and are not compared with the target.
        ASSERT_EQ(bound, c.bound) << c.attribute;
        if (!bound)
            continue;
        // Kind and component are packed together in target.kind, so each has to be taken out with
        // its own accessor before comparing.
        EXPECT_EQ(CurveKindOf(target.kind), c.kind) << c.attribute;
        EXPECT_EQ(CurveComponentOf(target.kind), c.component) << c.attribute;
        EXPECT_EQ(target.materialIndex, c.materialIndex) << c.attribute;
        EXPECT_EQ(target.propertyID, PropertyID(c.property)) << c.attribute;
    }
}

// A whole position, rotation or scale gets a kind of its own, while one component of it is bound
// as an ordinary float field.
TEST_F(AnimationComponentTest, TransformAttributesAndASubFieldOfRotationGoesTheGenericWay)
{
    CurveTarget target;
    ASSERT_TRUE(ResolveAttribute(ClassID::kTransform, *m_Child, "m_LocalRotation", target));
    EXPECT_EQ(target.kind, kCurveLocalRotation);
    // The target holds the address of the transform's own rotation, not of a copy.
    EXPECT_EQ(target.address, &m_Child->GetLocalRotation());
    ASSERT_TRUE(ResolveAttribute(ClassID::kTransform, *m_Child, "m_LocalScale", target));
    EXPECT_EQ(target.kind, kCurveLocalScale);
    // With ".x" added, the address is that of the single float inside the quaternion, and the kind
    // no longer says that a rotation is behind it.
    ASSERT_TRUE(ResolveAttribute(ClassID::kTransform, *m_Child, "m_LocalRotation.x", target));
    EXPECT_EQ(target.kind, kCurveFloatField);
    EXPECT_EQ(target.address, &m_Child->GetLocalRotation().x);
    EXPECT_FALSE(ResolveAttribute(ClassID::kTransform, *m_Child, "m_NoSuchField", target));
}

TEST_F(AnimationComponentTest, ABoolFieldWritesOneAboveTheThresholdAndZeroBelow)
{
    // The empty path names the root itself, so the bind below has to find this component there by
    // its class id.
    Animation& animation = AddAnimation({});
    CurveTarget target;
    ASSERT_TRUE(
        BindCurve(CurveID("", ClassID::kAnimation, "m_PlayAutomatically", 0, HashCurveID("", "m_PlayAutomatically")),
                  *m_Root, target));
    EXPECT_EQ(target.kind, kCurveBoolField);
    EXPECT_EQ(target.targetObject, &animation);
    EXPECT_TRUE(SetCurveTargetValue(target, 0.0005f));
    EXPECT_FALSE(animation.GetPlayAutomatically());
    EXPECT_TRUE(SetCurveTargetValue(target, 0.0011f));
    EXPECT_TRUE(animation.GetPlayAutomatically());
    EXPECT_TRUE(SetCurveTargetValue(target, -0.5f));
    EXPECT_TRUE(animation.GetPlayAutomatically());
}

// Activity has its own target kind instead of being bound as a bool field; the test reads the
// result from the object's own flag.
TEST_F(AnimationComponentTest, IsActiveSwitchesTheGameObject)
{
    CurveTarget target;
    ASSERT_TRUE(BindCurve(CurveID("Child", ClassID::kGameObject, "m_IsActive", 0, HashCurveID("Child", "m_IsActive")),
                          *m_Root, target));
    EXPECT_EQ(target.kind, kCurveGameObjectActive);
    Norvo::GameObject* child = m_Child->GetGameObject();
    EXPECT_TRUE(SetCurveTargetValue(target, 0.0f));
    EXPECT_FALSE(child->IsSelfActive());
    EXPECT_TRUE(SetCurveTargetValue(target, 1.0f));
    EXPECT_TRUE(child->IsSelfActive());
}

TEST_F(AnimationComponentTest, AMissingPathLeavesOnlyThatCurveUnbound)
{
    Transform& grandChild = NewTransform("Hand", m_Child);
    CurveIDMap map;
    // Insertion order fixes the indexes used below: Child is 0, the absent path 1, Hand 2 and the
    // root 3.
    map.Insert(PositionCurveID("Child"));
    map.Insert(PositionCurveID("Child/Missing"));
    map.Insert(RotationCurveID("Child/Hand"));
    map.Insert(ScaleCurveID(""));
    std::vector<CurveTarget> targets;
    std::vector<Transform*> animated;
    // Starting from -1, with every bit set, shows that BindCurves assigns the mask: bits merely
    // added to it would leave -1.
    int mask = -1;
    BindCurves(map, *m_Root, targets, animated, mask);
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0].kind, kCurveLocalPosition);
    EXPECT_EQ(targets[0].targetObject, m_Child);
    // The curve that finds nothing keeps its slot, so the targets after it still line up with the
    // indexes in the map.
    EXPECT_EQ(targets[1].kind, kCurveUnbound);
    EXPECT_EQ(targets[1].targetObject, nullptr);
    EXPECT_EQ(targets[2].targetObject, &grandChild);
    EXPECT_EQ(targets[3].targetObject, m_Root);
    // The root is animated, so it alone is told; its change reaches the rest.
    EXPECT_EQ(animated, std::vector<Transform*>{m_Root});
    // The mask is the union over all the bound curves: position from Child, rotation from Hand and
    // scale from the root.
    EXPECT_EQ(mask, kPositionChanged | kRotationChanged | kScaleChanged);
}

// Hand lies below Child, which is animated itself, so Hand is left out of the list. Child comes
// before Second although Second was inserted first: the list follows the hierarchy, while targets
// keeps the map's order.
TEST_F(AnimationComponentTest, AnimatedTransformsAreTheTopmostAnimatedOnesInHierarchyOrder)
{
    Transform& second = NewTransform("Second", m_Root);
    Transform& hand = NewTransform("Hand", m_Child);
    CurveIDMap map;
    map.Insert(PositionCurveID("Second"));
    map.Insert(PositionCurveID("Child/Hand"));
    map.Insert(PositionCurveID("Child"));
    std::vector<CurveTarget> targets;
    std::vector<Transform*> animated;
    int mask = 0;
    BindCurves(map, *m_Root, targets, animated, mask);
    EXPECT_EQ(animated, (std::vector<Transform*>{m_Child, &second}));
    // Being left out of the animated list costs Hand nothing here: its curve is still bound, at
    // its insertion index 1.
    EXPECT_EQ(targets[1].targetObject, &hand);
    EXPECT_EQ(mask, kPositionChanged);
}
