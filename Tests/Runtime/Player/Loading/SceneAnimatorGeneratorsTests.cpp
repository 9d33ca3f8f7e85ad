// The generators of animated characters, run by the scene builder in the data writers' registry: a small
// humanoid skinned over its bones, its avatar, a muscle clip in a one-state controller and the
// optimisation of its hierarchy; and how wrong words are reported with their line.
#ifdef NORVO_SAMPLE_HAS_ANIMATOR
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Animator/AnimatorStateRecords.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/KinemoAnimation.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "tools/Player/SampleSceneGenerators.h"
#include "tools/Player/WriterRuntime.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
// The 15 required human bones (local ids 21 to 49, odd: transforms; even: their game objects) below the
// hero @10, a body @60 of three boxes (on the spine, the left upper arm and the left hand), the avatar
// @120, the clip @121 (the left arm down at 1 s) and its controller @122. The Animator @12 comes last,
// with `animatorLines` after its references.
std::string HeroScene(const std::string& animatorLines)
{
    // The row order fixes every number used later: row i becomes game object 20 + 2i and transform
    // 21 + 2i, and i is its index in m_Bones. LeftUpperArm is row 3, so its transform is 27, the
    // parent written for LeftLowerArm. Inserting or moving a row shifts the parents, the boxes'
    // bone numbers in "make skin" and the bone numbers the tests pass to SkinnedBone.
    const struct
    {
        const char* name;
        int parent; // local id of the parent's transform
        // Relative to the parent, so world places are sums down the chain: the left upper arm
        // stands at (-0.2, 1 + 0.1 + 0.35, 0) = (-0.2, 1.45, 0), the point the bind pose check
        // uses.
        const char* position;
    } bones[] = {
        {"Hips", 11, "0 1 0"},
        {"Spine", 21, "0 0.1 0"},
        {"Head", 23, "0 0.55 0"},
        {"LeftUpperArm", 23, "-0.2 0.35 0"},
        {"LeftLowerArm", 27, "-0.25 0 0"},
        {"LeftHand", 29, "-0.25 0 0"},
        {"RightUpperArm", 23, "0.2 0.35 0"},
        {"RightLowerArm", 33, "0.25 0 0"},
        {"RightHand", 35, "0.25 0 0"},
        {"LeftUpperLeg", 21, "-0.1 -0.05 0"},
        {"LeftLowerLeg", 39, "0 -0.45 0"},
        {"LeftFoot", 41, "0 -0.4 0"},
        {"RightUpperLeg", 21, "0.1 -0.05 0"},
        {"RightLowerLeg", 45, "0 -0.45 0"},
        {"RightFoot", 47, "0 -0.4 0"},
    };
    // The hero's transform has no father and no position, so places below it read as world places.
    std::string text = "object 10 GameObject\n  m_Name = \"Hero\"\nobject 11 Transform\n  m_GameObject = @10\n";
    std::string mapping, boneList;
    int id = 20;
    for (const auto& bone : bones)
    {
        text += "object " + std::to_string(id) + " GameObject\n  m_Name = \"" + bone.name + "\"\n";
        text += "object " + std::to_string(id + 1) + " Transform\n  m_GameObject = @" + std::to_string(id) +
                "\n  m_Father = @" + std::to_string(bone.parent) + "\n  m_LocalPosition = " + bone.position + "\n";
        // Pairs of human bone and transform name for "make avatar"; here both are the same word.
        mapping += std::string(" ") + bone.name + " \"" + bone.name + "\"";
        // Appended in row order, which makes a bone's index in m_Bones its row in the table.
        boneList += " @" + std::to_string(id + 1);
        id += 2;
    }
    // m_GameObject and m_Mesh are written before "make skin" because the generator refuses a
    // renderer without them. A box is seven numbers: the bone's index, three that place it and
    // three sizes. The first box is thus on bone 1, Spine, the others on 3 and 5, LeftUpperArm and
    // LeftHand.
    text += "object 60 GameObject\n  m_Name = \"Body\"\nobject 61 Transform\n  m_GameObject = @60\n"
            "  m_Father = @11\nobject 62 SkinnedMeshRenderer\n  m_GameObject = @60\n  m_Mesh = @110\n"
            "  m_Bones =" +
            boneList + "\n  make skin 1 0 0.2 0 0.3 0.4 0.2  3 -0.125 0 0 0.25 0.1 0.1  5 -0.05 0 0 0.1 0.1 0.1\n";
    // `animatorLines` follows m_GameObject and m_Avatar since "make optimise" needs both. It is
    // empty for a hero that keeps its bone hierarchy.
    text += "object 12 Animator\n  m_GameObject = @10\n  m_Avatar = @120\n  m_Controller = @122\n" + animatorLines;
    // "make muscles 1 3" gives three values a curve, one a second, at 0, 1 and 2 s. The arm goes
    // 1, -1, 1 while RootT.y holds the body at 1. The text ends inside the shared part, so an
    // object appended to it is shared too.
    text += "shared\nobject 110 Mesh\nobject 120 Avatar\n  m_Name = \"Hero Avatar\"\n  make avatar @10" + mapping +
            "\nobject 121 AnimationClip\n  make muscles 1 3 \"Left Arm Down-Up\" 1 -1 1 \"RootT.y\" 1 1 1\n"
            "object 122 AnimatorController\n  make controller @121 \"Wave\"\n";
    return text;
}

// Builds `text` under the source name "s", which is why the expected messages begin with
// "s:<line>:". On failure it returns false with the reason in `error`.
bool Build(SceneBuilder& builder, const std::string& text, std::string& error)
{
    // Registered before the text is built, as the "make" lines are carried out by these
    // generators.
    AddSampleSceneGenerators(builder);
    std::string name;
    return BuildSceneFromText(builder, text, "s", name, error);
}

// Goes from local id to instance id to object. The cast gives nullptr for an object of another
// class as well as for one that is gone, so a test can also use it to check that something was
// destroyed.
template <class T> T* Made(const SceneBuilder& builder, int localID)
{
    return dynamic_cast<T*>(Object::IDToPointer(builder.GetInstanceID(localID)));
}

// The world position of the mesh's bone `bone`, skinned from the animator's pose.
Vector3f SkinnedBone(Animator& animator, const SkinnedMeshRenderer& renderer, int bone)
{
    // An optimised renderer has no bone transforms left to ask, so the bone is found by its name
    // hash in the animator's skeleton instead.
    const ::Mesh& mesh = *renderer.GetMesh();
    std::vector<uint16_t> nodes(mesh.GetBoneNameHashes().size());
    EXPECT_TRUE(GetIAnimation()->MapBoneHashesToSkeleton(animator, mesh.GetBoneNameHashes().data(),
                                                         uint32_t(nodes.size()), nodes.data()));
    Matrix4x4f matrix;
    // One matrix is asked for, for the node that `bone` maps to. `bone` indexes the mesh's hashes,
    // so it must be below their count.
    EXPECT_TRUE(GetIAnimation()->ComputeBoneSkinMatrices(animator, &nodes[size_t(bone)], 1, &matrix));
    // The matrix holds the bone's pose without the mesh's bind pose, so the bone's own origin
    // lands where the bone is. With a bind pose included, the hips at rest would come out near y 0
    // rather than 1.
    return matrix.MultiplyPoint3(Vector3f(0, 0, 0));
}

// Follows one hero from text to motion: the skin made on its mesh, what the optimisation leaves of
// its transforms, then the pose its controller plays. Later checks rest on earlier ones, so the
// pointers and counts they need are asserted rather than expected.
TEST(SceneAnimatorGenerators, AnOptimisedHeroIsSkinnedFromItsAvatarPoseAsItsClipPlays)
{
    // Declared before the builder, so it is destroyed after it and the class registry outlasts the
    // builder.
    WriterRuntime runtime(&RegisterSampleDataClasses);
    SceneBuilder builder;
    std::string error;
    // "LeftHand" is the transform that the optimisation must leave exposed.
    ASSERT_TRUE(Build(builder, HeroScene("  make optimise \"LeftHand\"\n"), error)) << error;

    // The mesh: three boxes, each wholly on its bone, bind poses where the bones stood, path hashes.
    auto* renderer = Made<SkinnedMeshRenderer>(builder, 62);
    ASSERT_NE(renderer, nullptr);
    ::Mesh& mesh = *renderer->GetMesh();
    // Three boxes of 24 vertices, four for each of six faces.
    EXPECT_EQ(mesh.GetVertexCount(), 72u);
    ASSERT_EQ(mesh.GetSkinInfluences().size(), 72u);
    // Vertex 24 is the first of the second box, which was written for bone 3, LeftUpperArm.
    EXPECT_EQ(mesh.GetSkinInfluences()[24].boneIndex[0], 3);
    EXPECT_FLOAT_EQ(mesh.GetSkinInfluences()[24].weight[0], 1);
    // One bind pose for each of the 15 entries of m_Bones, although three of them carry a box.
    ASSERT_EQ(mesh.GetBindposes().size(), 15u);
    EXPECT_NEAR(mesh.GetBindposes()[3].MultiplyPoint3(Vector3f(-0.2f, 1.45f, 0)).x, 0, 1e-5f)
        << "the left upper arm's bind pose takes its place to its origin";
    const kinemo::Skeleton& skeleton = *Made<Avatar>(builder, 120)->GetAsset()->m_AvatarSkeleton;
    for (uint32_t hash : mesh.GetBoneNameHashes())
        EXPECT_NE(kinemo::SkeletonFindNode(skeleton, hash), -1) << "every bone is a node of the avatar";
    EXPECT_TRUE(renderer->GetBones().empty()) << "the optimisation leaves the renderer no bone transforms";

    // The hierarchy: the body and the exposed hand, one level below the hero; the other bones gone.
    Transform& hero = *static_cast<Transform*>(Made<Norvo::GameObject>(builder, 10)->GetTransform());
    // The hand stood five levels down, below Hips, Spine, LeftUpperArm and LeftLowerArm; now it
    // hangs straight from the hero.
    ASSERT_EQ(hero.GetChildrenCount(), 2);
    EXPECT_STREQ(hero.GetChild(0)->GetName(), "Body");
    EXPECT_STREQ(hero.GetChild(1)->GetName(), "LeftHand");
    EXPECT_EQ(hero.GetChild(1)->GetChildrenCount(), 0);
    // Object 20 is the Hips' game object and 21 its transform; neither was named to stay.
    EXPECT_EQ(Made<Norvo::GameObject>(builder, 20), nullptr);
    EXPECT_EQ(builder.GetInstanceID(21), 0) << "the builder forgets what the optimisation destroyed";

    // The clip plays: the left arm up at 0 s and 2 s, down at 1 s, and the skin follows.
    auto& animator = *Made<Animator>(builder, 12);
    EXPECT_FALSE(animator.GetHasTransformHierarchy());
    AnimationClip& clip = *Made<AnimationClip>(builder, 121);
    ASSERT_NE(clip.GetRuntimeMuscleClip(), nullptr);
    // Three values at one a second span two intervals, hence 2 s and not 3.
    EXPECT_FLOAT_EQ(clip.GetRuntimeMuscleClip()->m_StopTime, 2);
    ASSERT_TRUE(animator.EnsureBindings());
    // A step of zero evaluates the pose at the clip's start without moving time on.
    animator.Update(0);
    // Bone 5 is LeftHand, the end of the arm, where the muscle's swing moves the bone furthest.
    const Vector3f up = SkinnedBone(animator, *renderer, 5);
    animator.Update(1);
    const Vector3f down = SkinnedBone(animator, *renderer, 5);
    // Now at 2 s, the clip's end. The first and last values are equal, so the pose matches the
    // start whether the clip has wrapped or rests there.
    animator.Update(1);
    const Vector3f upAgain = SkinnedBone(animator, *renderer, 5);
    EXPECT_NEAR(SkinnedBone(animator, *renderer, 0).y, 1, 0.1f) << "the body's height stays in the pose";
    EXPECT_GT(up.y - down.y, 0.2f) << "the hand is lower at 1 s";
    EXPECT_NEAR(up.y, upAgain.y, 1e-3f);
    EXPECT_NEAR(down.x, -0.2f, 0.45f) << "the hand stays on the hero's left";
}

// The clip is built alone, with no character: its constant and events are read straight from it
// and nothing is played.
TEST(SceneAnimatorGenerators, AClipCarriesItsMotionCurvesLoopEndsAndEvents)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    SceneBuilder builder;
    std::string error;
    ASSERT_TRUE(Build(builder,
                      "object 1 AnimationClip\n  make muscles 1 3 \"MotionT.z\" 0 0.5 1 \"MotionQ.w\" 1 1 1\n"
                      "  make events 1.5 \"OnLand\" 0.5 \"OnStep\"\n",
                      error))
        << error;
    AnimationClip* clip = Made<AnimationClip>(builder, 1);
    ASSERT_NE(nullptr, clip);
    const ClipMuscleConstant* constant = clip->GetRuntimeMuscleClip();
    ASSERT_NE(nullptr, constant);
    // A slot holds the number of the curve that drives it, in the order the curves are written.
    // MotionT.x, y, z are slots 0 to 2 and MotionQ.x, y, z, w slots 3 to 6, so MotionQ.w, the
    // second curve, puts 1 in slot 6.
    EXPECT_EQ(0, constant->m_IndexArray[2]) << "MotionT.z is the first curve";
    EXPECT_EQ(1, constant->m_IndexArray[6]);
    EXPECT_EQ(0.0f, constant->m_MotionStartX.t.z);
    // The start takes the curve's first value, 0, and the stop its last, 1; the 0.5 between shows
    // in neither.
    EXPECT_EQ(1.0f, constant->m_MotionStopX.t.z) << "the loop's end, where its root motion wraps";
    ASSERT_EQ(2u, clip->GetEvents().size());
    EXPECT_EQ(0.5f, clip->GetEvents()[0].time) << "sorted by time";
    EXPECT_EQ("OnStep", clip->GetEvents()[0].functionName);
    EXPECT_EQ("OnLand", clip->GetEvents()[1].functionName);
}

// Each case is a scene that must fail to build, with the message it must give. Cases cut from
// HeroScene change a single word of a scene that otherwise builds, so the message can come from
// that word alone.
TEST(SceneAnimatorGenerators, WrongWordsNameTheirLine)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    const std::string character = "object 1 GameObject\nobject 2 Transform\n  m_GameObject = @1\n";
    const struct
    {
        std::string text;
        // The first letter chooses the comparison below, so a partial message must not begin with
        // "s".
        const char* error; // the whole message, or a part of it after "s:<line>: "
    } cases[] = {
        {"object 1 Mesh\n  make skin 0 0 0 0 1 1 1\n", "s:2: make skin: makes a SkinnedMeshRenderer, not a Mesh"},
        {"object 1 SkinnedMeshRenderer\n  make skin 0 0 0 0 1 1 1\n",
         "s:2: make skin: the renderer needs its m_Mesh and its game object first"},
        {HeroScene("").replace(HeroScene("").find("make skin 1"), 11, "make skin 15"),
         "make skin: bone '15' is not a whole number from 0 to 14 (an index into m_Bones)"},
        {HeroScene("").replace(HeroScene("").find("0.3 0.4 0.2"), 3, "0"), "make skin: a box's sizes are above 0"},
        {"object 1 Mesh\nobject 2 Avatar\n  make avatar @1 Hips \"Hips\"\n",
         "s:3: make avatar: takes an @id of the character's game object, then pairs of human bone and transform name"},
        {character + "object 3 Avatar\n  make avatar @1 Hips \"Nowhere\"\n", "s:5: make avatar: AvatarBuilder"},
        {"object 1 AnimationClip\n  make muscles 1 2 \"Left Arm Sideways\" 0 1\n",
         "s:2: make muscles: 'Left Arm Sideways' is not a muscle's name, MotionT or RootT .x, y, z or MotionQ or "
         "RootQ .x, y, z, w"},
        {"object 1 AnimationClip\n  make events 0.5\n",
         "s:2: make events: takes pairs of a time and the quoted name of the method it calls"},
        {"object 1 AnimationClip\n  make events 0.5 OnStep\n",
         "s:2: make events: 'OnStep' is not a quoted method name"},
        {"object 1 AnimationClip\n  make muscles 1 3 \"Left Arm Down-Up\" 0 1\n",
         "s:2: make muscles: each curve is its quoted name and 3 values"},
        {"object 1 AnimationClip\n  make muscles 1 2 \"RootT.y\" 1 1 \"RootT.y\" 1 1\n",
         "s:2: make muscles: 'RootT.y' is given twice"},
        {"object 1 AnimatorController\n  make controller @9 \"Wave\"\n",
         "s:2: make controller: takes pairs of an @id of an AnimationClip of the scene and the quoted name of its "
         "state"},
        {"object 1 AnimationClip\n  make muscles 1 2 \"RootT.y\" 1 1\nobject 2 AnimatorController\n"
         "  make controller @1 \"Wave\" @1\n",
         "s:4: make controller: takes pairs of an @id of an AnimationClip of the scene and the quoted name of its "
         "state"},
        {"object 1 AnimationClip\n  make muscles 1 2 \"RootT.y\" 1 1\nobject 2 AnimatorController\n"
         "  make controller @1 \"Wave\" @1 \"Wave\"\n",
         "s:4: make controller: the state 'Wave' is named twice"},
        {"object 1 AnimationClip\n  make motion 1 2 1 \"\" rotation 0 0 0 1 1 1\n",
         "s:2: make motion: '' 'rotation' is not a quoted transform path followed by position or scale"},
        {"object 1 AnimationClip\n  make motion 1 2 1 \"\" scale 0 0 0 1 1\n",
         "s:2: make motion: each transform is its quoted path, position or scale and 6 values"},
        {"object 1 AnimationClip\n  make motion 1 2 1 \"A\" scale 0 0 0 1 1 1 \"A\" scale 0 0 0 1 1 1\n",
         "s:2: make motion: the scale of 'A' is given twice"},
        {character + "object 3 Animator\n  m_GameObject = @1\n  make optimise\n",
         "s:6: make optimise: the Animator needs its game object and an m_Avatar made before it"},
        {HeroScene("  make optimise \"Tail\"\n"),
         "make optimise: 'Tail' is no quoted name of a transform below the Animator"},
    };
    for (const auto& c : cases)
    {
        // A fresh builder for each case, as the cases reuse the same local ids.
        SceneBuilder builder;
        std::string error;
        EXPECT_FALSE(Build(builder, c.text, error)) << c.text;
        // A message with its line must match from the start but may run on, as the avatar's does
        // after "AvatarBuilder". For the long hero scenes the line is left out and the text is
        // looked for anywhere.
        if (c.error[0] == 's')
            EXPECT_EQ(error.compare(0, std::strlen(c.error), c.error), 0) << error;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
} // namespace
#endif

// The CRC-32 of the name's bytes without a terminator. The animator identifies states by this
// number, so the tests use it both to ask for a state and to recognise one.
uint32_t NameHash(const std::string& name)
{
    return CrcFinish(CrcUpdate(CrcInit(), name.data(), name.size()));
}
TEST(SceneAnimatorGenerators, AControllerOfNamedStatesStartsInTheFirstAndPlaysAnotherByName)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    SceneBuilder builder;
    std::string error;
    std::string text = HeroScene("");
    // Adds a second pair to the controller's line; the first pair stays first, which makes "Wave"
    // the starting state.
    text.replace(text.find("make controller @121 \"Wave\""), std::string("make controller @121 \"Wave\"").size(),
                 "make controller @121 \"Wave\" @123 \"Rest\"");
    // Two values at one a second make a clip of 1 s with the arm held down. The controller written
    // above already refers to it by id.
    text += "object 123 AnimationClip\n  make muscles 1 2 \"Left Arm Down-Up\" -1 -1\n";
    ASSERT_TRUE(Build(builder, text, error)) << error;
    auto& animator = *Made<Animator>(builder, 12);
    ASSERT_TRUE(animator.EnsureBindings());
    // Without a state asked for, this first step enters the controller's first one.
    animator.Update(0);
    AnimatorStateInfo state;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, state));
    EXPECT_EQ(uint32_t(state.nameID), NameHash("Wave"));
    // The path puts the layer's name and a dot before the state's name, so the two hashes differ
    // for one state.
    EXPECT_EQ(uint32_t(state.pathID), NameHash("Base Layer.Wave"));
    // The controller's table leads from a hash back to its text.
    const std::string& named = Made<AnimatorController>(builder, 122)->GetTOS().at(NameHash("Rest"));
    EXPECT_EQ(named, "Rest");

    animator.GotoState(0, NameHash("Rest"), 0, 0, 0);
    animator.Update(0.5f);
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, state));
    EXPECT_EQ(uint32_t(state.nameID), NameHash("Rest"));
    // "Wave" lasts 2 s, so a length of 1 can't come from the first clip.
    EXPECT_FLOAT_EQ(state.length, 1) << "the second state plays the second clip";
}

// A panel @10 whose Animator @12 starts in "Show" (the panel at (0, 0, 0), its child "Lid" growing from
// scale 1 to 3 over its one looping second) and plays "Hide" (the panel from (0, 0, 0) to (0, -10, 0)).
const char* const kPanelScene = R"(
object 10 GameObject
  m_Name = "Panel"
object 11 Transform
  m_GameObject = @10
object 12 Animator
  m_GameObject = @10
  m_Controller = @32
object 20 GameObject
  m_Name = "Lid"
object 21 Transform
  m_GameObject = @20
  m_Father = @11
shared
object 30 AnimationClip
  make motion 1 2 1 "" position 0 0 0 0 0 0 "Lid" scale 1 1 1 3 3 3
object 31 AnimationClip
  make motion 2 3 0 "" position 0 0 0 0 -5 0 0 -10 0
object 32 AnimatorController
  make controller @30 "Show" @31 "Hide"
)";
// Plays clips that move transforms directly, on a hierarchy that was not optimised, so results are
// read from the transforms themselves. The controller first goes through a write and a read, then
// is awakened before the animator that binds to it.
TEST(SceneAnimatorGenerators, APanelMovesByTheStateItPlaysByName)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    SceneBuilder builder;
    std::string error;
    ASSERT_TRUE(Build(builder, kPanelScene, error)) << error;
    auto& animator = *Made<Animator>(builder, 12);
    Transform& panel = *Made<Transform>(builder, 11);
    Transform& lid = *Made<Transform>(builder, 21);
    // The controller as a file gives it back: its layer's skeleton mask is read whether or not one was set.
    AnimatorController& controller = *Made<AnimatorController>(builder, 32);
    std::vector<uint8_t> stored;
    WriteObjectToVector(controller, stored);
    // Read back over the same object, so the animator's reference to it still holds.
    ReadObjectFromVector(controller, stored);
    controller.AwakeFromLoad(kDefaultAwakeFromLoad);
    animator.AwakeFromLoad(kDefaultAwakeFromLoad); // as a load awakens it, binding its transforms
    ASSERT_TRUE(animator.EnsureBindings());
    animator.Update(0.5f);
    // Two values at one a second: at 0.5 s the scale is 1 + 0.5 * (3 - 1) = 2.
    EXPECT_NEAR(lid.GetLocalScale().x, 2, 1e-4f) << "halfway through Show";
    EXPECT_NEAR(panel.GetLocalPosition().y, 0, 1e-4f);
    animator.GotoState(0, NameHash("Hide"), 0, 0, 0);
    // "make motion 2 3 0" is three values at two a second, at 0, 0.5 and 1 s, so this step lands
    // on the middle one, -5.
    animator.Update(0.5f);
    AnimatorStateInfo state;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, state));
    EXPECT_EQ(uint32_t(state.nameID), NameHash("Hide"));
    EXPECT_NEAR(panel.GetLocalPosition().y, -5, 1e-3f) << "halfway through Hide";
    // This brings Hide to 2.5 s, well past its end at 1 s. The 0 in its "make" line keeps it from
    // looping; a looping clip would be halfway again, at -5.
    animator.Update(2);
    EXPECT_NEAR(panel.GetLocalPosition().y, -10, 1e-3f) << "Hide holds its end";
}
