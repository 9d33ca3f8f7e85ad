/*
 * Turns curve ids into places to write: the path leads to a transform, the class or script to an
 * object on it, and the attribute to a field, blend shape, active flag or material property.
 * AddClipCurveIds fills the map, BindCurves resolves each entry into the target of the same index,
 * and SetCurveTargetValue and NotifyCurveTarget then work from the target alone. Targets hold raw
 * pointers into live objects, so they must not be used once those objects are gone. Type trees of
 * engine classes are kept between binds and shared by the objects of a class.
 */
#include "Runtime/Animation/Binder/LegacyCurveBinder.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"

namespace
{
const char kRotation[] = "m_LocalRotation";
const char kPosition[] = "m_LocalPosition";
const char kScale[] = "m_LocalScale";
const char kBlendShapePrefix[] = "blendShape.";
// Integer fields that scripts and the inspector treat as booleans.
const uint32_t kTreatIntegerValueAsBoolean = 0x100;

// Type trees of engine classes by class id; their layout never changes while the process runs.
std::map<int, std::unique_ptr<TypeTree>>* s_TypeTrees = nullptr;

const TypeTree& CachedTypeTree(Object& object)
{
    if (!s_TypeTrees)
        s_TypeTrees = new std::map<int, std::unique_ptr<TypeTree>>();
    // Keyed by the object's own class, not the curve's: a curve may name a base class and find a
    // derived component, whose layout can differ.
    std::unique_ptr<TypeTree>& slot = (*s_TypeTrees)[object.GetClassID()];
    if (!slot)
    {
        slot.reset(new TypeTree());
        GenerateTypeTree(object, *slot);
    }
    return *slot;
}

int KindOfTypeNode(const TypeTree& node)
{
    if (node.m_Type == "float")
        return kCurveFloatField;
    if (node.m_Type == "bool")
        return kCurveBoolField;
    // A UInt8 without the flag stays unbound, as it may hold a real number that an on/off write
    // would destroy.
    if (node.m_Type == "UInt8" && (node.m_MetaFlag & kTreatIntegerValueAsBoolean))
        return kCurveBoolField;
    if (node.m_Type == "PPtr<Material>")
        return kCurveMaterialReference;
    if (node.m_Type == "PPtr<Sprite>")
        return kCurveSpriteReference;
    return kCurveUnbound;
}

// Only the instance data of a script is written through: the direct pointer must lie inside it.
bool LiesInScriptInstance(MonoBehaviour& script, const void* address)
{
    ScriptingObject* instance = script.GetInstance();
    ScriptingClass* klass = script.GetClass();
    if (!instance || !klass || !address)
        return false;
    uint32_t align = 0;
    // mono_class_value_size leaves out the object header of two pointers, so it is added to
    // measure from the start of the instance. With 8-byte pointers and 24 bytes of fields, offsets
    // 0 to 39 pass.
    const size_t size = static_cast<size_t>(mono_class_value_size(klass, &align)) + 2 * sizeof(void*);
    const char* begin = reinterpret_cast<const char*>(instance);
    const char* at = static_cast<const char*>(address);
    return at >= begin && static_cast<size_t>(at - begin) < size;
}

bool ResolveGeneric(int classID, Object& object, const char* attribute, CurveTarget& target)
{
    const bool isScript = classID == ClassID::kMonoBehaviour;
    TypeTree scriptTree;
    const TypeTree* tree = nullptr;
    if (isScript)
    {
        if (!static_cast<MonoBehaviour&>(object).GetInstance())
            return false;
        // Made anew for each script object, as its direct pointers lead into that one object's
        // managed instance.
        GenerateTypeTree(object, scriptTree);
        tree = &scriptTree;
    }
    else
        tree = &CachedTypeTree(object);
    const TypeTree* node = FindTypeTreeChild(*tree, attribute);
    if (!node)
        return false;
    const bool inInstance = isScript && LiesInScriptInstance(static_cast<MonoBehaviour&>(object), node->m_DirectPtr);
    // A node needs a byte offset or, for a script, a direct pointer into its instance. An engine
    // object's direct pointer is not accepted: its tree is cached and may have been made from
    // another object of the class.
    if (!inInstance && node->m_ByteOffset == -1)
        return false;
    const int kind = KindOfTypeNode(*node);
    if (kind == kCurveUnbound)
        return false;
    // The offset counts from the start of the native object, so one cached tree serves each object
    // of its class.
    target.address =
        node->m_ByteOffset != -1 ? reinterpret_cast<char*>(&object) + node->m_ByteOffset : node->m_DirectPtr;
    target.kind = kind;
    return true;
}

// "[index].name.suffix", index and suffix optional.
bool ResolveMaterialAttribute(const char* attribute, CurveTarget& target)
{
    // "[1]._Color.g" gives material 1, property "_Color" and component 1; "_Shininess" alone gives
    // material 0 and a plain float.
    const char* name = attribute;
    long index = 0;
    if (*name == '[')
    {
        // Unsigned digits only: a negative or garbled index would address outside the material list.
        const char* digits = name + 1;
        char* end = nullptr;
        if (*digits < '0' || *digits > '9')
            return false;
        index = std::strtol(digits, &end, 10);
        // The upper bound keeps the later cast to int from changing the index where long has 64
        // bits.
        if (*end != ']' || index > 0x7FFFFFFF)
            return false;
        name = end + 1;
        if (*name != '.')
            return false;
        ++name;
    }
    const char* dot = std::strchr(name, '.');
    const std::string propertyName = dot ? std::string(name, dot) : std::string(name);
    if (propertyName.empty())
        return false;
    FastPropertyName property;
    property.Init(propertyName.c_str());
    // Set before the suffix is checked, so a refused suffix leaves both behind; BindCurve resets
    // the entire target on failure.
    target.materialIndex = static_cast<int>(index);
    target.propertyID = property.index;
    if (!dot)
    {
        target.kind = kCurveMaterialFloat;
        return true;
    }
    const char* suffix = dot + 1;
    // Scale and offset are known by the suffix's first letter and their axis by the last letter of
    // the text: "_MainTex.offset.y" becomes component 3, "_MainTex.scale.x" component 0.
    const char last = attribute[std::strlen(attribute) - 1];
    int kind = kCurveMaterialVectorComponent;
    int component = -1;
    switch (suffix[0])
    {
    case 'r':
        // Red must be the entire suffix; a longer word that starts with r is refused.
        component = suffix[1] == '\0' ? 0 : -1;
        break;
    case 'x':
        component = 0;
        break;
    case 'g':
    case 'y':
        component = 1;
        break;
    case 'b':
    case 'z':
        component = 2;
        break;
    case 'a':
    case 'w':
        component = 3;
        break;
    case 'o':
        kind = kCurveMaterialScaleOffset;
        component = last == 'x' ? 2 : 3;
        break;
    case 's':
        kind = kCurveMaterialScaleOffset;
        component = last == 'x' ? 0 : 1;
        break;
    default:
        break;
    }
    if (component < 0)
        return false;
    // Component 3 of a vector gives 0x3000000C, which CurveKindOf reads back as 12 and
    // CurveComponentOf as 3.
    target.kind = kind | (component << 28);
    return true;
}

Norvo::Component* FindTargetComponent(Norvo::GameObject& gameObject, const CurveID& id)
{
    // A material is not a component, so the curve binds to the renderer that holds it;
    // SetCurveTargetValue relies on this when it casts the target object.
    if (id.classID == ClassID::kMaterial)
        return gameObject.FindComponentDerivedFrom(ClassID::kRenderer);
    if (id.classID != ClassID::kMonoBehaviour)
        return gameObject.FindComponentDerivedFrom(id.classID);
    // Script components share one class id, so the script's instance id decides. Of two components
    // with the same script, the first is taken.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Norvo::Component* component = gameObject.GetComponentPtrAtIndex(i);
        if (component && component->GetClassID() == ClassID::kMonoBehaviour &&
            static_cast<MonoBehaviour*>(component)->GetScript().GetInstanceID() == id.scriptInstanceID)
            return component;
    }
    return nullptr;
}

// Lists the topmost marked transform of each branch, walking down from the given one: with "hips"
// and "hips/leg" both marked, only "hips" is listed.
void CollectAnimatedTransforms(Transform& transform, const std::set<Transform*>& marked, std::vector<Transform*>& out)
{
    if (marked.count(&transform))
    {
        // Its descendants hear of the change through its notification.
        out.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectAnimatedTransforms(*child, marked, out);
}

int TransformChangeBit(const char* attribute)
{
    // Only the prefix is compared, so a bound float curve on a single component, such as
    // "m_LocalPosition.x", sets the same bit as one on the full vector.
    if (std::strncmp(attribute, kRotation, sizeof(kRotation) - 1) == 0)
        return kRotationChanged;
    if (std::strncmp(attribute, kPosition, sizeof(kPosition) - 1) == 0)
        return kPositionChanged;
    if (std::strncmp(attribute, kScale, sizeof(kScale) - 1) == 0)
        return kScaleChanged;
    return 0;
}
} // namespace

CurveID RotationCurveID(const char* path)
{
    return CurveID(path, ClassID::kTransform, kRotation, 0, HashCurveID(path, kRotation));
}

CurveID PositionCurveID(const char* path)
{
    return CurveID(path, ClassID::kTransform, kPosition, 0, HashCurveID(path, kPosition));
}

CurveID ScaleCurveID(const char* path)
{
    return CurveID(path, ClassID::kTransform, kScale, 0, HashCurveID(path, kScale));
}

CurveID FloatCurveID(const FloatCurve& curve)
{
    return CurveID(curve.path.c_str(), curve.classID, curve.attribute.c_str(), curve.script.instanceID,
                   HashCurveID(curve.path.c_str(), curve.attribute.c_str()));
}

// Clips that animate the same property share one index, as Insert answers the existing one. Adding
// a further clip leaves the earlier numbers as they are.
void AddClipCurveIds(CurveIDMap& map, const AnimationClip& clip)
{
    for (const QuaternionCurve& curve : clip.GetRotationCurves())
        map.Insert(RotationCurveID(curve.path.c_str()));
    for (const Vector3Curve& curve : clip.GetPositionCurves())
        map.Insert(PositionCurveID(curve.path.c_str()));
    for (const Vector3Curve& curve : clip.GetScaleCurves())
        map.Insert(ScaleCurveID(curve.path.c_str()));
    for (const FloatCurve& curve : clip.GetFloatCurves())
        map.Insert(FloatCurveID(curve));
}

// Tries the special cases of the curve's class first. A break leads on to the type tree, so an
// attribute that its case does not know may still bind as a serialized field; material attributes
// return directly and never get there. Only kind and address are reset here, the other fields are
// the caller's to clear.
bool ResolveAttribute(int classID, Object& object, const char* attribute, CurveTarget& target)
{
    target.kind = kCurveUnbound;
    target.address = nullptr;
    switch (classID)
    {
    case ClassID::kGameObject:
        if (std::strcmp(attribute, "m_IsActive") != 0)
            break;
        target.kind = kCurveGameObjectActive;
        target.address = &object;
        return true;
    case ClassID::kTransform:
    {
        auto& transform = static_cast<Transform&>(object);
        if (std::strcmp(attribute, kPosition) == 0)
        {
            target.kind = kCurveLocalPosition;
            // This is the transform's own storage, and a plain write to it notifies nobody;
            // BindCurves therefore hands out the animated transforms and the change mask beside
            // the targets.
            target.address = const_cast<Vector3f*>(&transform.GetLocalPosition());
            return true;
        }
        if (std::strcmp(attribute, kScale) == 0)
        {
            target.kind = kCurveLocalScale;
            target.address = const_cast<Vector3f*>(&transform.GetLocalScale());
            return true;
        }
        if (std::strcmp(attribute, kRotation) == 0)
        {
            target.kind = kCurveLocalRotation;
            target.address = const_cast<Quaternionf*>(&transform.GetLocalRotation());
            return true;
        }
        break;
    }
    case ClassID::kSkinnedMeshRenderer:
    {
        if (std::strncmp(attribute, kBlendShapePrefix, sizeof(kBlendShapePrefix) - 1) != 0)
            break;
        Mesh* mesh = static_cast<SkinnedMeshRenderer&>(object).GetMesh();
        if (!mesh)
            break;
        // With channel "smile" at index 2, "blendShape.smile" gives kind 0x27: 7 in the low four
        // bits, 2 above them. The first channel of that name wins, and the index holds only for
        // the mesh set at bind time.
        const char* name = attribute + sizeof(kBlendShapePrefix) - 1;
        const BlendShapeData& shapes = mesh->GetBlendShapeData();
        int index = -1;
        for (int i = 0; i < static_cast<int>(shapes.channels.size()) && index < 0; ++i)
            if (std::strcmp(shapes.GetChannelName(i), name) == 0)
                index = i;
        if (index < 0)
            break;
        target.kind = kCurveBlendShape | (index << 4);
        target.address = &object;
        return true;
    }
    case ClassID::kMaterial:
        return ResolveMaterialAttribute(attribute, target);
    default:
        break;
    }
    return ResolveGeneric(classID, object, attribute, target);
}

bool BindCurve(const CurveID& id, Transform& root, CurveTarget& target)
{
    // Cleared first, so that the early returns leave an unbound target instead of the previous
    // binding.
    target = CurveTarget();
    Transform* transform = *id.path ? root.FindChildByPath(id.path) : &root;
    if (!transform)
        return false;
    Norvo::GameObject* gameObject = transform->GetGameObject();
    if (!gameObject)
        return false;
    // The game object is itself the target for its own class id; any other id is looked up among
    // its components.
    Object* object =
        id.classID == ClassID::kGameObject ? static_cast<Object*>(gameObject) : FindTargetComponent(*gameObject, id);
    if (!object || !ResolveAttribute(id.classID, *object, id.attribute, target))
    {
        target = CurveTarget();
        return false;
    }
    target.targetObject = object;
    target.targetInstanceID = object->GetInstanceID();
    return true;
}

void BindCurves(const CurveIDMap& map, Transform& root, std::vector<CurveTarget>& targets,
                std::vector<Transform*>& animatedTransforms, int& transformMask)
{
    // Each index gets a slot, and a curve that fails to bind keeps kCurveUnbound there, so targets
    // and map indices stay aligned. The map visits by bucket, not by index, which is why the slot
    // is picked by index.
    targets.assign(static_cast<size_t>(map.GetCount()), CurveTarget());
    animatedTransforms.clear();
    transformMask = 0;
    std::set<Transform*> marked;
    map.ForEach(
        [&](const CurveID& id, int index)
        {
            CurveTarget& target = targets[static_cast<size_t>(index)];
            // A curve that did not bind adds neither a transform to the marks nor a bit to the
            // mask.
            if (!BindCurve(id, root, target) || id.classID != ClassID::kTransform)
                return;
            marked.insert(static_cast<Transform*>(target.targetObject));
            transformMask |= TransformChangeBit(id.attribute);
        });
    // Runs after all visits, since a child may be marked before its parent and would then be
    // listed needlessly.
    CollectAnimatedTransforms(root, marked, animatedTransforms);
}

// Writes one float and answers whether the kind could take it. Position, rotation, scale, the
// material and sprite references and unbound targets answer false. Addresses are used unchecked,
// so the target must come from a successful bind and its object must still live.
bool SetCurveTargetValue(const CurveTarget& target, float value)
{
    // Values within 0.001 of zero count as off: 0.0005 is off, while 1 and -0.5 are on.
    const bool on = value > 0.001f || value < -0.001f;
    switch (CurveKindOf(target.kind))
    {
    case kCurveFloatField:
        *static_cast<float*>(target.address) = value;
        return true;
    case kCurveBoolField:
        *static_cast<uint8_t*>(target.address) = on ? 1 : 0;
        return true;
    case kCurveBlendShape:
        static_cast<SkinnedMeshRenderer*>(target.targetObject)
            ->SetBlendShapeWeight(CurveBlendShapeOf(target.kind), value);
        return true;
    case kCurveGameObjectActive:
        static_cast<Norvo::GameObject*>(target.targetObject)->SetActive(on);
        return true;
    case kCurveMaterialFloat:
    case kCurveMaterialVectorComponent:
    case kCurveMaterialScaleOffset:
    {
        auto* renderer = static_cast<Renderer*>(target.targetObject);
        // Binding took the index from the text without asking the renderer, whose list may also
        // have changed since, so it is checked at each write.
        if (target.materialIndex < 0 || target.materialIndex >= renderer->GetMaterialCount())
            return false;
        Norvo::Material* material = renderer->GetInstantiatedMaterial(target.materialIndex, true);
        if (!material)
            return false;
        const int kind = CurveKindOf(target.kind);
        if (kind == kCurveMaterialFloat)
            material->SetFloat(target.propertyID, value);
        else if (kind == kCurveMaterialVectorComponent)
            material->SetColorComponent(target.propertyID, CurveComponentOf(target.kind), value);
        else
            material->SetTextureScaleOffsetComponent(target.propertyID, CurveComponentOf(target.kind), value);
        return true;
    }
    default:
        return false;
    }
}

void NotifyCurveTarget(const CurveTarget& target)
{
    const int kind = CurveKindOf(target.kind);
    // These two kinds are written straight into memory without running any code of the object, so
    // it is told here. Blend shapes, the active flag and material values go through calls on their
    // owners instead.
    if ((kind == kCurveFloatField || kind == kCurveBoolField) && target.targetObject)
        target.targetObject->AwakeFromLoad(static_cast<AwakeFromLoadMode>(16));
}

// Optional, as CachedTypeTree makes the map on first use; a second call keeps the existing one.
void CreateLegacyCurveBinder()
{
    if (!s_TypeTrees)
        s_TypeTrees = new std::map<int, std::unique_ptr<TypeTree>>();
}

// Targets already bound stay usable, as their addresses point into the objects and not into the
// trees. The pointer is nulled so that the next bind starts a new cache and a second call does
// nothing.
void DestroyLegacyCurveBinder()
{
    delete s_TypeTrees;
    s_TypeTrees = nullptr;
}
