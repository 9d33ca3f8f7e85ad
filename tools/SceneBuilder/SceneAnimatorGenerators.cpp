/*
 * Turns the words of a "make" line into animation data on an object the scene already holds:
 * skinned boxes, a humanoid avatar, clips, clip events, a controller, or an optimised hierarchy.
 * The generators share one signature; they check the object's class, then the words, and return
 * false with the reason in error. Order in the scene source matters, because later generators read
 * what earlier ones or plain fields left: the skin needs the renderer's mesh and bones, the
 * optimisation an avatar already built. Names meet across objects as CRC hashes of their exact
 * text. The two clip generators write through a SerializedFieldEditor and then fill the clip's
 * bindings, in curve order.
 */
#include "tools/SceneBuilder/SceneAnimatorGenerators.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/AnimationEvent.h"
#include "Runtime/Animation/Generic/AnimationSetBindings.h"
#include "Runtime/Animation/Generic/GenericAnimationBinding.h"
#include "Runtime/AnimationCore/BlendTree/BlendTreeConstant.h"
#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Human/HumanPoseMask.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Animator/AnimatorUtility.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarBuilder.h"
#include "Runtime/Animator/HumanTrait.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"

namespace
{
// Words of a box group: bone, centre x y z, size x y z.
const size_t kSkinGroupWords = 7;
// The runtime clip's reserve, in bytes: room for a short clip of a few muscles.
const uint32_t kMuscleClipReserve = 4096;
// Its CRC is the layer's binding in MakeController, and it prefixes the full path of a state:
// "Idle" becomes "Base Layer.Idle".
const char* const kLayerName = "Base Layer";

// Compares the exact class ID, so an object of a derived class is refused too. The generators call
// this before their static_cast, which has no check of its own.
bool IsClass(const Object& object, int classID, const char* name, std::string& error)
{
    if (object.GetClassID() == classID)
        return true;
    error = std::string("makes a ") + name + ", not a " + object.GetClassName();
    return false;
}

// The whole word must parse: an empty word leaves end at its start, and "1.5x" leaves end on the
// "x". A quoted word is refused even if it holds digits, which keeps names and numbers apart. The
// caller has already checked that i is within make.values.
bool Number(const SceneSourceField& make, size_t i, float& value, std::string& error)
{
    const std::string& word = make.values[i];
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    if (make.quoted[i] || end == word.c_str() || *end)
        return (error = "'" + word + "' is not a number"), false;
    return true;
}

// Both ends of the range are allowed. The word is read as a float first, so "5.0" passes as 5,
// while "2.5" fails because the round trip through int gives 2.
bool WholeNumber(const SceneSourceField& make, size_t i, int low, int high, int& value, std::string& error)
{
    float number = 0;
    if (!Number(make, i, number, error))
        return false;
    if (number != float(int(number)) || number < float(low) || number > float(high))
        return (error = "'" + make.values[i] + "' is not a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high)),
               false;
    value = int(number);
    return true;
}

// Hashes are compared instead of text, so both sides must spell a name or path the same, byte for
// byte.
uint32_t Crc(const std::string& text)
{
    return CrcFinish(CrcUpdate(CrcInit(), text.data(), text.size()));
}

Transform* TransformOf(const Norvo::GameObject& gameObject)
{
    return static_cast<Transform*>(gameObject.GetTransform());
}

// A transform without a parent is its own topmost.
Transform& Topmost(Transform& transform)
{
    Transform* top = &transform;
    while (top->GetParent())
        top = top->GetParent();
    return *top;
}

// The "/"-joined names from below `top` down to `transform`; empty for top itself.
std::string PathBelow(const Transform& top, const Transform& transform)
{
    std::string path;
    // Climbs from the transform upwards, putting each name in front of what is already there. With
    // Hips and Spine below top, the path of Spine grows from "Spine" to "Hips/Spine". If top is
    // not an ancestor, the climb ends at the root and its name is included.
    for (const Transform* at = &transform; at && at != &top; at = at->GetParent())
        path = path.empty() ? std::string(at->GetName()) : std::string(at->GetName()) + "/" + path;
    return path;
}

// A box's 24 corners (four per face, with the face's normal) and 12 triangles, wound clockwise seen
// from outside, appended; `toMesh` places the bone's space in the mesh's.
void AddBox(const Vector3f& centre, const Vector3f& size, const Matrix4x4f& toMesh, int bone,
            std::vector<Vector3f>& positions, std::vector<Vector3f>& normals, std::vector<BoneInfluence>& skin,
            std::vector<uint32_t>& indices)
{
    // Per face: the outward normal and two edge directions u, v with u x v = -normal.
    const Vector3f faces[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    // Full weight on one bone: the three other slots have weight 0, so their bone index 0 has no
    // effect.
    BoneInfluence influence = {{1, 0, 0, 0}, {bone, 0, 0, 0}};
    for (const auto& face : faces)
    {
        // Indices count from the first vertex of this face, since positions already holds the
        // earlier faces and boxes.
        const uint32_t base = uint32_t(positions.size());
        // The matrix may carry the scale of the bone or the renderer, so the turned normal is
        // brought back to length 1.
        Vector3f normal = toMesh.MultiplyVector3(face[0]);
        normal = normal / Magnitude(normal);
        for (int corner = 0; corner < 4; ++corner)
        {
            // Bit 0 of the corner picks the side along u and bit 1 the side along v, giving p
            // coordinates of -1 or 1 that are scaled by half the size. For centre (0, -0.2, 0) and
            // size (0.1, 0.4, 0.1), corner 3 of the first face has p = (1, 1, -1) and lands at
            // (0.05, 0, -0.05).
            const float su = (corner & 1) ? 1.0f : -1.0f, sv = (corner & 2) ? 1.0f : -1.0f;
            const Vector3f p = face[0] + face[1] * su + face[2] * sv;
            const Vector3f local(centre.x + p.x * size.x / 2, centre.y + p.y * size.y / 2, centre.z + p.z * size.z / 2);
            positions.push_back(toMesh.MultiplyPoint3(local));
            normals.push_back(normal);
            skin.push_back(influence);
        }
        // The two triangles run along their shared edge, corners 1 and 2, in opposite directions,
        // which gives both the same winding. Changing the order of one, or the sign of a u or v
        // above, turns that triangle or face inside out.
        for (uint32_t index : {0u, 2u, 1u, 2u, 3u, 1u})
            indices.push_back(base + index);
    }
}

// Fills the mesh the renderer already points at with one box per group of words. All words are
// checked while the geometry gathers in local vectors, so a bad word returns before the mesh is
// touched.
bool MakeSkin(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (!IsClass(object, SkinnedMeshRenderer::kClassID, "SkinnedMeshRenderer", error))
        return false;
    auto& renderer = static_cast<SkinnedMeshRenderer&>(object);
    ::Mesh* mesh = renderer.GetMesh();
    Norvo::GameObject* owner = renderer.GetGameObject();
    if (!mesh || !owner || !TransformOf(*owner))
        return (error = "the renderer needs its m_Mesh and its game object first"), false;
    // Keeps the order of m_Bones, because the bone indices in the words, the vertex weights, the
    // bind poses and the name hashes all count by it.
    std::vector<Transform*> bones;
    for (const PPtr<Transform>& bone : renderer.GetBones())
    {
        if (!bone.Get())
            return (error = "every entry of the renderer's m_Bones names a transform of the scene"), false;
        bones.push_back(bone.Get());
    }
    // Also keeps the index range below valid: without bones its upper end would be -1.
    if (bones.empty())
        return (error = "the renderer's m_Bones name its bones first"), false;
    if (make.values.empty() || make.values.size() % kSkinGroupWords != 0)
        return (error = "takes groups of seven: a bone index, a box centre x y z and its size x y z"), false;

    Transform& rendererTransform = *TransformOf(*owner);
    const Matrix4x4f worldToMesh = rendererTransform.GetWorldToLocalMatrix();
    std::vector<Vector3f> positions, normals;
    std::vector<BoneInfluence> skin;
    std::vector<uint32_t> indices;
    for (size_t group = 0; group < make.values.size(); group += kSkinGroupWords)
    {
        int bone = 0;
        float words[6];
        // The reason from WholeNumber is wrapped, so with three bones a 3 reads: bone '3' is not a
        // whole number from 0 to 2 (an index into m_Bones).
        if (!WholeNumber(make, group, 0, int(bones.size()) - 1, bone, error))
            return (error = "bone " + error + " (an index into m_Bones)"), false;
        for (size_t i = 0; i < 6; ++i)
            if (!Number(make, group + 1 + i, words[i], error))
                return false;
        // Written as a negated comparison so that a NaN, which strtof accepts as a word, is
        // refused along with zero and negative sizes.
        if (!(words[3] > 0) || !(words[4] > 0) || !(words[5] > 0))
            return (error = "a box's sizes are above 0"), false;
        // Goes from the bone's space to the world and from there into the renderer's space, so a
        // box sits where its bone stands at this moment. Bones must therefore be placed before
        // this generator runs.
        Matrix4x4f toMesh;
        const Matrix4x4f boneToWorld = bones[size_t(bone)]->GetLocalToWorldMatrix();
        MultiplyMatrices4x4(&worldToMesh, &boneToWorld, &toMesh);
        AddBox(Vector3f(words[0], words[1], words[2]), Vector3f(words[3], words[4], words[5]), toMesh, bone, positions,
               normals, skin, indices);
    }

    // Bind pose i takes the mesh's space into bone i's, as the bones stand now.
    std::vector<Matrix4x4f> bindPoses;
    // One entry per bone of the renderer, including bones that no box uses, so that this list and
    // bindPoses stay parallel to m_Bones.
    std::vector<uint32_t> hashes;
    Transform& top = Topmost(rendererTransform);
    for (Transform* bone : bones)
    {
        // Worked from the same placement as the boxes: bone-to-world times this matrix gives
        // mesh-to-world again, so the skinned mesh starts out exactly where its boxes were put.
        Matrix4x4f bind;
        const Matrix4x4f worldToBone = bone->GetWorldToLocalMatrix();
        const Matrix4x4f meshToWorld = rendererTransform.GetLocalToWorldMatrix();
        MultiplyMatrices4x4(&worldToBone, &meshToWorld, &bind);
        bindPoses.push_back(bind);
        hashes.push_back(Crc(PathBelow(top, *bone)));
    }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0, kTopologyTriangles, 0);
    mesh->SetBoneWeights(skin.data(), uint32_t(skin.size()));
    mesh->SetBindposes(bindPoses.data(), uint32_t(bindPoses.size()));
    mesh->GetBoneNameHashes() = hashes;
    // The bounds read just below come from this call, so it has to follow SetVertices.
    mesh->RecalculateBounds();
    // The renderer's box in its own space, with room for the limbs to swing.
    const AABB& bounds = mesh->GetLocalAABB();
    // Half the size of the bounds, then widened on each axis by the half diagonal. A mesh of 2 x 2
    // x 2 has extent 1 and reach about 1.73, so the renderer's box extends about 2.73 from its
    // centre.
    const Vector3f extent = (bounds.GetMax() - bounds.GetMin()) / 2;
    const float reach = Magnitude(extent);
    renderer.SetLocalAABB(AABB((bounds.GetMax() + bounds.GetMin()) / 2, extent + Vector3f(reach, reach, reach)));
    return true;
}

// Every transform below `transform` (itself included) that is named or has a named descendant.
bool CollectSkeleton(Transform& transform, const std::set<std::string>& named, HumanDescription& description)
{
    bool needed = named.count(transform.GetName()) != 0;
    // Remembers this transform's place, since whether it is needed is known only after its
    // children have been visited. Pushing it first keeps parents ahead of their children in the
    // list.
    const size_t at = description.m_Skeleton.size();
    description.m_Skeleton.push_back(SkeletonBone{transform.GetName(), transform.GetLocalPosition(),
                                                  transform.GetLocalRotation(), transform.GetLocalScale()});
    // The recursive call stands left of the "||" so that it runs for every child. The other way
    // round, siblings after the first needed child would be skipped and lost from the skeleton.
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            needed = CollectSkeleton(*child, named, description) || needed;
    // If nothing below was needed, the descendants have already removed themselves and this entry
    // is the last one, so erasing it leaves the other positions unchanged.
    if (!needed)
        description.m_Skeleton.erase(description.m_Skeleton.begin() + std::ptrdiff_t(at));
    return needed;
}

// Gathers the human bone pairs and the pruned skeleton into a HumanDescription and hands both to
// AvatarBuilder, whose result is the generator's own.
bool MakeAvatar(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    if (!IsClass(object, Avatar::kClassID, "Avatar", error))
        return false;
    Object* target = make.values.empty() ? nullptr : builder.FindReference(make.values[0]);
    // One @id and whole pairs always make an odd number of words, and at least one pair is
    // required, hence 3 or more.
    if (!target || target->GetClassID() != ClassID::kGameObject || make.values.size() < 3 ||
        make.values.size() % 2 != 1)
        return (error = "takes an @id of the character's game object, then pairs of human bone and transform name"),
               false;
    auto& root = static_cast<Norvo::GameObject&>(*target);
    if (!TransformOf(root))
        return (error = "the character's game object has no transform"), false;
    HumanDescription description;
    // The root counts as named, so it stays at the head of the skeleton whatever the pairs name.
    std::set<std::string> named{TransformOf(root)->GetName()};
    for (size_t i = 1; i < make.values.size(); i += 2)
    {
        HumanBone bone;
        bone.m_HumanName = make.values[i];
        bone.m_BoneName = make.values[i + 1];
        description.m_Human.push_back(bone);
        named.insert(bone.m_BoneName);
    }
    CollectSkeleton(*TransformOf(root), named, description);
    auto& avatar = static_cast<Avatar&>(object);
    return AvatarBuilder::BuildAvatar(error, avatar, root, description, AvatarBuilder::kHumanoid,
                                      AvatarBuilder::kUseCurrentTransforms | AvatarBuilder::kFilterBySkeletonNames);
}

// The order is part of the slot arithmetic: 0 to 2 are the position and 3 to 6 the rotation, both
// in HumanValueSlot and where MakeMuscles rebuilds the field names.
const char* const kXformChannels[7] = {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"};

// The slot of a humanoid clip's value: the character's motion, the body's position and rotation, then the
// muscles; -1 for none.
int HumanValueSlot(const std::string& name)
{
    // The seven channels take consecutive slots from the T slot onwards, so "RootQ.w", at index 6,
    // is kRootTSlot + 6.
    for (int i = 0; i < 7; ++i)
    {
        if (name == std::string("Motion") + kXformChannels[i])
            return kinemo::kMotionTSlot + i;
        if (name == std::string("Root") + kXformChannels[i])
            return kinemo::kRootTSlot + i;
    }
    // A muscle's place in HumanTrait's list is its offset from kMuscleSlot. The comparison is
    // exact, including case and spaces.
    const std::vector<std::string> muscles = HumanTrait::GetMuscleNames();
    for (size_t m = 0; m < muscles.size(); ++m)
        if (muscles[m] == name)
            return kinemo::kMuscleSlot + int(m);
    return -1;
}

// The value travels as text, so the callers also pass "true" and "false" through here.
bool SetNumber(SerializedFieldEditor& editor, const std::string& path, const std::string& value, std::string& error)
{
    return editor.SetNumbers(path, {value}, error);
}

// Reads the curves into slots and values, writes them as a dense clip through the editor, then
// binds each curve to its human value on the Animator.
bool MakeMuscles(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (!IsClass(object, ClassID::kAnimationClip, "AnimationClip", error))
        return false;
    float rate = 0;
    int frames = 0;
    // The size test comes first because Number and WholeNumber index the words without a check. A
    // specific reason from either is replaced by this general one.
    if (make.values.size() < 2 || !Number(make, 0, rate, error) || !WholeNumber(make, 1, 2, 1000, frames, error))
        return (error = "takes a frame rate, a frame count of 2 or more, then per curve its quoted name and one value "
                        "per frame"),
               false;
    if (!(rate > 0))
        return (error = "the frame rate is above 0"), false;
    // A curve is its name and one value per frame: with 5 frames a group is 6 words, so a clip of
    // one curve has 8 words in all.
    const size_t group = 1 + size_t(frames);
    if (make.values.size() == 2 || (make.values.size() - 2) % group != 0)
        return (error = "each curve is its quoted name and " + std::to_string(frames) + " values"), false;
    std::vector<int> slots;
    std::vector<float> values; // curve by curve
    for (size_t at = 2; at < make.values.size(); at += group)
    {
        const int slot = make.quoted[at] ? HumanValueSlot(make.values[at]) : -1;
        if (slot < 0)
            return (error = "'" + make.values[at] +
                            "' is not a muscle's name, MotionT or RootT .x, y, z or MotionQ or RootQ .x, y, z, w"),
                   false;
        // The index array filled below holds one curve per slot, so a second curve for the same
        // slot would replace the first.
        for (int previous : slots)
            if (previous == slot)
                return (error = "'" + make.values[at] + "' is given twice"), false;
        slots.push_back(slot);
        for (size_t f = 0; f < size_t(frames); ++f)
        {
            values.push_back(0);
            if (!Number(make, at + 1 + f, values.back(), error))
                return false;
        }
    }

    // The runtime clip is set through the clip's own transfer, as a file would hold it.
    auto& clip = static_cast<AnimationClip&>(object);
    SerializedFieldEditor editor(clip);
    const std::string dense = "m_MuscleClip.m_Clip.data.m_DenseClip.";
    const size_t curves = slots.size();
    // The chain stops at the first field that fails and keeps its reason in error. The stop time
    // is that of the last frame, not one frame later: 5 frames at rate 4 are sampled at 0, 0.25,
    // 0.5, 0.75 and 1, and stop at 1 second.
    bool set = SetNumber(editor, "m_AnimationType", std::to_string(kHumanoidClip), error) &&
               SetNumber(editor, "m_MuscleClipSize", std::to_string(kMuscleClipReserve), error) &&
               SetNumber(editor, dense + "m_FrameCount", std::to_string(frames), error) &&
               SetNumber(editor, dense + "m_CurveCount", std::to_string(curves), error) &&
               SetNumber(editor, dense + "m_SampleRate", make.values[0], error) &&
               SetNumber(editor, "m_MuscleClip.m_StopTime", std::to_string(float(frames - 1) / rate), error) &&
               SetNumber(editor, "m_MuscleClip.m_LoopTime", "true", error) &&
               // The body's height stays in the pose rather than moving the character's game object.
               SetNumber(editor, "m_MuscleClip.m_LoopBlendPositionY", "true", error) &&
               SetNumber(editor, "m_MuscleClip.m_KeepOriginalPositionY", "false", error);
    // Turns the curve-by-curve values into the frame-by-frame layout of the dense clip. With 2
    // curves of 5 frames, frame 3 of curve 1 is read from 1 * 5 + 3 = 8 and written to 3 * 2 + 1 =
    // 7.
    for (size_t f = 0; set && f < size_t(frames); ++f)
        for (size_t c = 0; set && c < curves; ++c)
            set = SetNumber(editor, dense + "m_SampleArray." + std::to_string(f * curves + c),
                            std::to_string(values[c * size_t(frames) + f]), error);
    // The motion at the loop's start and stop, which its root motion crosses from one to the other.
    for (size_t c = 0; set && c < curves; ++c)
    {
        // Only the Motion channels fall within 0 to 6; other curves are skipped here.
        const int channel = slots[c] - kinemo::kMotionTSlot;
        if (channel < 0 || channel >= 7)
            continue;
        // Channel 1 gives ".t.y", and channel 5 gives ".q.z" once the three position channels are
        // taken off.
        const std::string field =
            std::string(channel < 3 ? ".t." : ".q.") + "xyzw"[channel < 3 ? channel : channel - 3];
        set = SetNumber(editor, "m_MuscleClip.m_MotionStartX" + field, std::to_string(values[c * size_t(frames)]),
                        error) &&
              SetNumber(editor, "m_MuscleClip.m_MotionStopX" + field,
                        std::to_string(values[c * size_t(frames) + size_t(frames) - 1]), error);
    }
    // Links the two numberings: the index array is addressed by human slot and holds the curve
    // number, while the value array is addressed by curve number.
    for (size_t c = 0; set && c < curves; ++c)
    {
        const std::string binding = "m_MuscleClip.m_Clip.data.m_Binding.data.m_ValueArray." + std::to_string(c);
        set = SetNumber(editor, binding + ".m_Type", std::to_string(kinemo::kNoneValue), error) &&
              SetNumber(editor, "m_MuscleClip.m_IndexArray." + std::to_string(slots[c]), std::to_string(c), error);
    }
    // A field that failed returns here, before Apply and before the bindings are replaced.
    if (!set)
        return false;
    editor.Apply();
    // What each curve drives: a human value of the Animator, by its slot.
    AnimationClipBindingConstant& bindings = clip.GetBindingConstant();
    bindings.Clear();
    // Same order as the curves in the dense clip, so binding c describes curve c. The old bindings
    // were cleared first, so these replace them rather than add to them.
    for (int slot : slots)
    {
        GenericBinding binding;
        binding.classID = ClassID::kAnimator;
        binding.customType = kMuscleCustomType;
        binding.attribute = uint32_t(slot);
        bindings.genericBindings.push_back(binding);
    }
    return true;
}

// Events of a clip: pairs of a time (seconds) and the quoted name of the script method it calls.
bool MakeEvents(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (!IsClass(object, ClassID::kAnimationClip, "AnimationClip", error))
        return false;
    if (make.values.empty() || make.values.size() % 2 != 0)
        return (error = "takes pairs of a time and the quoted name of the method it calls"), false;
    auto& clip = static_cast<AnimationClip&>(object);
    for (size_t at = 0; at < make.values.size(); at += 2)
    {
        AnimationEvent event;
        if (!Number(make, at, event.time, error))
            return false;
        // Quotes are required so that a misplaced number is not taken for a method name.
        if (!make.quoted[at + 1] || make.values[at + 1].empty())
            return (error = "'" + make.values[at + 1] + "' is not a quoted method name"), false;
        event.functionName = make.values[at + 1];
        clip.AddEvent(event);
    }
    return true;
}

// "position" and "scale" of a transform, three curves each.
int TransformAttribute(const std::string& word)
{
    // 0 stands for an unknown word, and MakeMotion tests for it, so neither constant may be 0.
    return word == "position" ? kBindTransformPosition : word == "scale" ? kBindTransformScale : 0;
}

// Like MakeMuscles, but each group drives a transform found by the hash of its path and yields
// three curves, and the values are stored frame by frame from the start.
bool MakeMotion(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (!IsClass(object, ClassID::kAnimationClip, "AnimationClip", error))
        return false;
    float rate = 0;
    int frames = 0, loop = 0;
    if (make.values.size() < 3 || !Number(make, 0, rate, error) || !WholeNumber(make, 1, 2, 1000, frames, error) ||
        !WholeNumber(make, 2, 0, 1, loop, error))
        return (error = "takes a frame rate, a frame count of 2 or more, 1 to loop or 0, then per transform its "
                        "quoted path, position or scale and three values a frame"),
               false;
    if (!(rate > 0))
        return (error = "the frame rate is above 0"), false;
    // With 2 frames a group is 2 + 3 * 2 = 8 words. Two such groups after the three leading words
    // make 19 words and 6 curves.
    const size_t group = 2 + 3 * size_t(frames);
    if (make.values.size() == 3 || (make.values.size() - 3) % group != 0)
        return (error = "each transform is its quoted path, position or scale and " + std::to_string(3 * frames) +
                        " values"),
               false;
    std::vector<GenericBinding> bindings;
    std::vector<float> values; // frame by frame, three for each binding
    const size_t curves = (make.values.size() - 3) / group * 3;
    values.resize(curves * size_t(frames));
    // first is the group's first curve: 0 for the first transform, 3 for the second, and so on.
    for (size_t at = 3, first = 0; at < make.values.size(); at += group, first += 3)
    {
        GenericBinding binding;
        binding.classID = ClassID::kTransform;
        binding.path = Crc(make.values[at]);
        binding.attribute = uint32_t(TransformAttribute(make.values[at + 1]));
        // The path must be quoted and the attribute must not be, so a transform that is itself
        // called "position" cannot be mistaken for the keyword.
        if (!make.quoted[at] || make.quoted[at + 1] || !binding.attribute)
            return (error = "'" + make.values[at] + "' '" + make.values[at + 1] +
                            "' is not a quoted transform path followed by position or scale"),
                   false;
        // Position and scale of one transform may both appear; only the same pair of path and
        // attribute counts as a repeat.
        for (const GenericBinding& previous : bindings)
            if (previous.path == binding.path && previous.attribute == binding.attribute)
                return (error = "the " + make.values[at + 1] + " of '" + make.values[at] + "' is given twice"), false;
        bindings.push_back(binding);
        // f / 3 is the frame and f % 3 the axis. With 6 curves, the second group's value f = 4 is
        // y in frame 1 and goes to 1 * 6 + 3 + 1 = 10.
        for (size_t f = 0; f < size_t(frames) * 3; ++f)
            if (!Number(make, at + 2 + f, values[f / 3 * curves + first + f % 3], error))
                return false;
    }

    // The runtime clip is set through the clip's own transfer, as a file would hold it.
    auto& clip = static_cast<AnimationClip&>(object);
    SerializedFieldEditor editor(clip);
    const std::string dense = "m_MuscleClip.m_Clip.data.m_DenseClip.";
    bool set = SetNumber(editor, "m_AnimationType", std::to_string(kGenericClip), error) &&
               SetNumber(editor, "m_MuscleClipSize", std::to_string(kMuscleClipReserve), error) &&
               SetNumber(editor, dense + "m_FrameCount", std::to_string(frames), error) &&
               SetNumber(editor, dense + "m_CurveCount", std::to_string(curves), error) &&
               SetNumber(editor, dense + "m_SampleRate", make.values[0], error) &&
               SetNumber(editor, "m_MuscleClip.m_StopTime", std::to_string(float(frames - 1) / rate), error) &&
               SetNumber(editor, "m_MuscleClip.m_LoopTime", loop ? "true" : "false", error);
    // No reordering as in MakeMuscles: values already has the dense clip's layout.
    for (size_t i = 0; set && i < values.size(); ++i)
        set = SetNumber(editor, dense + "m_SampleArray." + std::to_string(i), std::to_string(values[i]), error);
    // Only the value types are set, with no m_IndexArray entries, because these curves have no
    // human slots.
    for (size_t c = 0; set && c < curves; ++c)
        set = SetNumber(editor, "m_MuscleClip.m_Clip.data.m_Binding.data.m_ValueArray." + std::to_string(c) + ".m_Type",
                        std::to_string(kinemo::kNoneValue), error);
    if (!set)
        return false;
    editor.Apply();
    AnimationClipBindingConstant& constant = clip.GetBindingConstant();
    constant.Clear();
    // Each binding stands for three consecutive curves, so the order must stay that of the groups
    // read above.
    constant.genericBindings = bindings;
    return true;
}

// Builds a one-layer controller from the bottom up: a blend tree per clip, a state around each
// tree, one state machine over the states, then the layer and the controller.
bool MakeController(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    if (!IsClass(object, AnimatorController::kClassID, "AnimatorController", error))
        return false;
    std::vector<PPtr<AnimationClip>> clips;
    // A bad pair ends the loop early and an odd last word is never reached. Both show up as a
    // count mismatch below: 5 words give at most 2 clips, and 2 * 2 is not 5.
    for (size_t i = 0; i + 1 < make.values.size(); i += 2)
    {
        Object* clip = builder.FindReference(make.values[i]);
        if (!clip || clip->GetClassID() != ClassID::kAnimationClip || !make.quoted[i + 1] || make.values[i + 1].empty())
            break;
        clips.push_back(PPtr<AnimationClip>(static_cast<AnimationClip*>(clip)));
    }
    if (clips.empty() || clips.size() * 2 != make.values.size())
        return (error = "takes pairs of an @id of an AnimationClip of the scene and the quoted name of its state"),
               false;
    using namespace kinemo;
    // The constants below are allocated here, so it must stay alive until SetAsset has taken them.
    memory::ChainedAllocator chain(1 << 14);
    std::vector<StateConstant*> states;
    // Maps hashes back to text for the layer name, each state's name and each state's full path.
    PathHashTable tos{{Crc(kLayerName), kLayerName}};
    for (size_t i = 0; i < clips.size(); ++i)
    {
        const std::string& stateName = make.values[i * 2 + 1];
        const std::string statePath = std::string(kLayerName) + "." + stateName;
        // Looks up the hash among everything entered so far, so a state called "Base Layer" is
        // refused as well, just like a repeated name.
        if (tos.count(Crc(stateName)))
            return (error = "the state '" + stateName + "' is named twice"), false;
        // The tree refers to its clip by position, so clips must reach SetAsset in this same
        // order.
        BlendTreeConstant* tree = CreateSingleClipBlendTree(uint32_t(i), chain);
        states.push_back(CreateStateConstant(nullptr, 0, 1.0f, false, false, 0, &tree, 1, Crc(stateName),
                                             Crc(statePath), 0, true, chain));
        tos[Crc(stateName)] = stateName;
        tos[Crc(statePath)] = statePath;
    }
    // The first state is where the layer starts; the others are reached by playing them by name.
    StateMachineConstant* machine =
        CreateStateMachineConstant(states.data(), uint32_t(states.size()), 0, nullptr, 0, 1, chain);
    LayerConstant* layer = CreateLayerConstant(0, 0, chain);
    layer->m_DefaultWeight = 1;
    layer->m_Binding = Crc(kLayerName);
    SetFullHumanPoseMask(layer->m_BodyMask); // the base layer moves the whole body
    ControllerConstant* constant = CreateControllerConstant(1, &layer, 1, &machine, nullptr, nullptr, chain);
    static_cast<AnimatorController&>(object).SetAsset(constant, tos, clips);
    return true;
}

// Checks everything it can before the hierarchy is changed, since the transforms it takes away are
// the ones the names are looked up in.
bool MakeOptimise(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (!IsClass(object, Animator::kClassID, "Animator", error))
        return false;
    auto& animator = static_cast<Animator&>(object);
    Norvo::GameObject* owner = animator.GetGameObject();
    // The asset is tested as well as the avatar, because an Avatar object that has not been built
    // yet has nothing to optimise with.
    if (!owner || !animator.GetAvatar() || !animator.GetAvatar()->GetAsset())
        return (error = "the Animator needs its game object and an m_Avatar made before it"), false;
    if (!animator.GetHasTransformHierarchy())
        return (error = "the hierarchy is optimised already"), false;
    // May stay empty: a line without names exposes no transforms.
    std::vector<std::string> exposed;
    for (size_t i = 0; i < make.values.size(); ++i)
    {
        // Exposed names are paths below the Animator once the bones stand one level deep: their names.
        if (!make.quoted[i] || !TransformOf(*owner)->FindDescendantByName(make.values[i].c_str()))
            return (error = "'" + make.values[i] + "' is no quoted name of a transform below the Animator"), false;
        exposed.push_back(make.values[i]);
    }
    AnimatorUtility::OptimizeTransformHierarchy(*owner, exposed);
    // The call's outcome is read from this flag: still true means the hierarchy was left as it
    // was.
    if (animator.GetHasTransformHierarchy())
        return (error = "the avatar's root is not found below the Animator"), false;
    return true;
}
} // namespace

// Ties the word after "make" to its function, so renaming one here changes what scene sources must
// say.
void AddSceneAnimatorGenerators(SceneBuilder& builder)
{
    builder.AddGenerator("skin", &MakeSkin);
    builder.AddGenerator("avatar", &MakeAvatar);
    builder.AddGenerator("muscles", &MakeMuscles);
    builder.AddGenerator("events", &MakeEvents);
    builder.AddGenerator("motion", &MakeMotion);
    builder.AddGenerator("controller", &MakeController);
    builder.AddGenerator("optimise", &MakeOptimise);
}
