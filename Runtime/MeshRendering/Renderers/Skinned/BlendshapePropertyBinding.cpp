/*
 * Lets animation curves drive blend-shape weights by channel name. GenerateBinding turns a curve's
 * attribute string into a name hash, BindValue exchanges that hash for the channel index in the
 * renderer's mesh, and the float getter and setter then work by index alone. Two static helpers
 * translate between serialized array paths and curve attributes. The single binding object is
 * owned here and lent to the animation binding cache between registration and unregistration.
 */
#include "Runtime/MeshRendering/Renderers/Skinned/BlendshapePropertyBinding.h"

#include <cctype>

#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Managers/AnimationBindingCache.h"
#include "Runtime/Objects/Managers/BoundCurve.h"

namespace
{
BlendshapePropertyBinding* s_Binding = nullptr;

const char kAttributePrefix[] = "blendShape.";
const char kPathPrefix[] = "m_BlendShapeWeights.Array.data[";

SkinnedMeshRenderer* AsSkinnedMeshRenderer(Object* object)
{
    return object && Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kSkinnedMeshRenderer)
               ? static_cast<SkinnedMeshRenderer*>(object)
               : nullptr;
}
} // namespace

// Expects a curve already resolved by BindValue: the attribute is used as a channel index, not as
// a hash. A target that is not a skinned mesh renderer reads as 0, and the setter ignores it.
float BlendshapePropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(bound.targetObject);
    return renderer ? renderer->GetBlendShapeWeight(int(bound.attribute)) : 0.0f;
}

void BlendshapePropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    if (SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(bound.targetObject))
        renderer->SetBlendShapeWeight(int(bound.attribute), value);
}

bool BlendshapePropertyBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                                uint32_t& outAttribute) const
{
    // sizeof counts the terminating zero, so 12 - 1 gives the 11 characters of the prefix.
    const size_t prefix = sizeof(kAttributePrefix) - 1;
    if (isPPtrCurve || attribute.compare(0, prefix, kAttributePrefix) != 0)
        return false;
    // Only the name after the prefix is hashed: "blendShape.Smile" yields the CRC of "Smile",
    // which BindValue later looks up in the mesh.
    outAttribute = CrcFinish(CrcUpdate(CrcInit(), attribute.data() + prefix, attribute.size() - prefix));
    return true;
}

int BlendshapePropertyBinding::BindValue(Object& target, uint32_t attribute, BoundCurve& outBound) const
{
    SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(&target);
    Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
    if (!mesh)
        return -1;
    // The index belongs to the mesh the renderer has at this moment. outBound is written only once
    // the channel is found, so a failed bind leaves it untouched.
    const int index = mesh->GetBlendShapeData().GetChannelIndexByHash(attribute);
    if (index < 0)
        return -1;
    outBound.targetObject = &target;
    outBound.attribute = uint32_t(index);
    return kFloatClassID;
}

std::string BlendshapePropertyBinding::SerializedPropertyPathToCurveAttribute(Object& target, const std::string& path)
{
    const size_t prefix = sizeof(kPathPrefix) - 1;
    if (path.compare(0, prefix, kPathPrefix) != 0)
        return std::string();
    size_t end = prefix;
    long index = 0;
    // The bound on index stops the loop before a long run of digits can overflow: the largest
    // value that may still grow is 16777215, giving at most 167772159, which fits a 32-bit long.
    while (end < path.size() && std::isdigit(static_cast<unsigned char>(path[end])) && index <= 0xFFFFFF)
        index = index * 10 + (path[end++] - '0');
    SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(&target);
    Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
    // end == prefix means that no digit followed the bracket; without this test such a path would
    // be taken for channel 0.
    if (end == prefix || !mesh || size_t(index) >= mesh->GetBlendShapeData().channels.size())
        return std::string();
    return kAttributePrefix + std::string(mesh->GetBlendShapeData().GetChannelName(int(index)));
}

// Needs a bound curve, whose attribute is the index: 3 gives "m_BlendShapeWeights.Array.data[3]".
std::string BlendshapePropertyBinding::CurveAttributeToSerializedPath(const BoundCurve& bound)
{
    return kPathPrefix + std::to_string(bound.attribute) + "]";
}

void RegisterBlendShapeAnimationBinding()
{
    // A repeated call reuses the existing object, so the pointer held by the cache stays valid.
    if (!s_Binding)
        s_Binding = new BlendshapePropertyBinding();
    GetAnimationBindingCache().RegisterBinding(ClassID::kSkinnedMeshRenderer, BlendshapePropertyBinding::kCustomType,
                                               s_Binding);
}

void UnregisterBlendShapeAnimationBinding()
{
    // The cache entry is cleared before the delete, so the cache is not left pointing at freed
    // memory.
    GetAnimationBindingCache().RegisterBinding(ClassID::kSkinnedMeshRenderer, BlendshapePropertyBinding::kCustomType,
                                               nullptr);
    delete s_Binding;
    s_Binding = nullptr;
}
