/*
 * Keeps a material's friction and bounce fields in step with its kit material. AwakeFromLoad
 * pushes all fields at once; afterwards each setter checks its value, stores it in the field and
 * patches the kit material through ChangeKitMaterial. The fields are the source and the kit
 * material follows, so setters also work while there is no kit material: the next AwakeFromLoad
 * with a main scene catches up. UpdateDefaultMaterial passes the result on to the scene when this
 * is the default material.
 */
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics3D/FiniteValueChecks.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

NORVO_IMPLEMENT_OBJECT_CLASS(PhysicMaterial)

namespace
{
// The two numberings are each other's reverse through one table.
const int kCombineModeTable[4] = {0, 2, 1, 3};
} // namespace

PhysicMaterial::PhysicMaterial(MemLabel label)
    : NamedObject(label), frictionDirection2(0, 0, 0), frictionCombine(0), bounceCombine(0), dynamicFriction(0.4f),
      staticFriction(0.4f), bounciness(0), dynamicFriction2(0), staticFriction2(0), m_KitMaterialIndex(-1),
      m_KitMaterial(nullptr), m_Owner(0)
{
}

PhysicMaterial::~PhysicMaterial()
{
    ReleaseResources();
}

void PhysicMaterial::InitializeClass()
{
    // Data that names the field "bouncyness" is read into bounciness.
    RegisterFieldRename("PhysicMaterial", "bouncyness", "bounciness");
}

template <class TransferFunction> void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(dynamicFriction, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(staticFriction, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(bounciness, kSimpleEditorMask);
    TRANSFER(frictionCombine);
    TRANSFER(bounceCombine);
    TRANSFER(frictionDirection2);
    TRANSFER(dynamicFriction2);
    TRANSFER(staticFriction2);
}

NORVO_IMPLEMENT_TRANSFER(PhysicMaterial)

int PhysicMaterial::ConvertCombineMode(int mode)
{
    // The unsigned cast covers negative modes with the same test: -1 becomes a huge number and
    // gives 0.
    if (static_cast<unsigned>(mode) > 3u)
        return 0;
    // Script mode 1 (multiply) gives kit mode 2, and 2 converts back to 1; 0 and 3 map to
    // themselves.
    return kCombineModeTable[mode];
}

// Writes only the fields; an existing kit material keeps its old values until AwakeFromLoad or a
// setter pushes new ones.
void PhysicMaterial::ResetToDefaults()
{
    Super::ResetToDefaults();
    frictionCombine = 0;
    bounceCombine = 0;
    dynamicFriction = 0.4f;
    staticFriction = 0.4f;
    bounciness = 0;
    dynamicFriction2 = 0;
    staticFriction2 = 0;
    frictionDirection2 = Vector3f(0, 0, 0);
}

void PhysicMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    PhysicsKit::MaterialDescription description;
    description.dynamicFriction = dynamicFriction;
    description.staticFriction = staticFriction;
    // Loaded data has not passed through SetBounciness, so the range is enforced here as well: 1.7
    // reaches the kit as 1, while the field keeps 1.7.
    description.restitution = std::min(std::max(bounciness, 0.0f), 1.0f);
    description.dynamicFrictionV = dynamicFriction2;
    description.staticFrictionV = staticFriction2;
    // Direction and flags are only starting values; UpdateAnisotropy below sets both from
    // frictionDirection2.
    description.dirOfAnisotropy = Vector3f(1, 0, 0);
    description.flags = 0;
    // Stored values are in the kit's numbering already, but loaded data may hold anything.
    description.frictionCombineMode = static_cast<unsigned>(frictionCombine) > 3u ? 0 : frictionCombine;
    description.restitutionCombineMode = static_cast<unsigned>(bounceCombine) > 3u ? 0 : bounceCombine;
    // An existing kit material is updated in place, so its index stays the same for shapes that
    // already use it.
    if (m_KitMaterial)
        m_KitMaterial->LoadFromDesc(description);
    else if (PhysicsKit::Scene* scene = GetMainScene())
    {
        m_KitMaterial = scene->CreateMaterial(description);
        if (m_KitMaterial)
            m_KitMaterialIndex = m_KitMaterial->GetMaterialIndex();
    }
    UpdateAnisotropy();
    // Comes last because it copies the finished kit material, anisotropy included.
    UpdateDefaultMaterial();
}

int PhysicMaterial::ReleaseResources()
{
    // Clearing the pointer makes a second call harmless, as when the destructor follows an earlier
    // release. Without a main scene the pointer is just dropped.
    if (m_KitMaterial)
    {
        if (PhysicsKit::Scene* scene = GetMainScene())
            scene->ReleaseMaterial(*m_KitMaterial);
        m_KitMaterial = nullptr;
    }
    return 1;
}

uint16_t PhysicMaterial::GetKitMaterialIndex() const
{
    // The pointer is tested because the stored index says nothing about whether a kit material
    // exists: it starts at -1, which would come out as 65535, and it survives a release.
    return m_KitMaterial ? static_cast<uint16_t>(m_KitMaterialIndex & 0xFFFF) : 0;
}

// Reads the kit material's present values, lets `change` alter some of them and writes everything
// back, so untouched values survive. Does nothing without a kit material. Setters must store their
// field first, since the lambdas they pass read the field and not the argument.
template <class Change> void PhysicMaterial::ChangeKitMaterial(Change change, bool updateDefault)
{
    if (!m_KitMaterial)
        return;
    PhysicsKit::MaterialDescription description;
    m_KitMaterial->SaveToDesc(description);
    change(description);
    m_KitMaterial->LoadFromDesc(description);
    if (updateDefault)
        UpdateDefaultMaterial();
}

// Logs a negative value and replaces it with 0, so the setter still takes effect: -0.5 is stored
// as 0.
float PhysicMaterial::CheckedNonNegative(float value, const char* field) const
{
    if (value < 0)
    {
        NORVO_ERROR(Format("Physics material %s cannot have %s = %f", GetName(), field, value).c_str());
        return 0;
    }
    return value;
}

void PhysicMaterial::SetDynamicFriction(float value)
{
    // A refused value leaves both the field and the kit material as they were.
    if (!AcceptFinite(*this, "dynamicFriction", {value}))
        return;
    dynamicFriction = CheckedNonNegative(value, "dynamicFriction");
    ChangeKitMaterial([this](PhysicsKit::MaterialDescription& d) { d.dynamicFriction = dynamicFriction; }, false);
}

void PhysicMaterial::SetStaticFriction(float value)
{
    if (!AcceptFinite(*this, "staticFriction", {value}))
        return;
    staticFriction = CheckedNonNegative(value, "staticFriction");
    ChangeKitMaterial([this](PhysicsKit::MaterialDescription& d) { d.staticFriction = staticFriction; }, false);
}

void PhysicMaterial::SetBounciness(float value)
{
    if (!AcceptFinite(*this, "bounciness", {value}))
        return;
    // Out of range values are logged and clamped, not refused: 1.5 is stored as 1 and -2 as 0.
    if (value < 0 || value > 1)
    {
        NORVO_ERROR(Format("Physics material %s cannot have bounciness = %f", GetName(), value).c_str());
        value = std::min(std::max(value, 0.0f), 1.0f);
    }
    bounciness = value;
    ChangeKitMaterial([this](PhysicsKit::MaterialDescription& d) { d.restitution = bounciness; }, true);
}

void PhysicMaterial::SetDynamicFriction2(float value)
{
    if (!AcceptFinite(*this, "dynamicFriction2", {value}))
        return;
    dynamicFriction2 = CheckedNonNegative(value, "dynamicFriction2");
    ChangeKitMaterial([this](PhysicsKit::MaterialDescription& d) { d.dynamicFrictionV = dynamicFriction2; }, true);
}

void PhysicMaterial::SetStaticFriction2(float value)
{
    if (!AcceptFinite(*this, "staticFriction2", {value}))
        return;
    staticFriction2 = CheckedNonNegative(value, "staticFriction2");
    ChangeKitMaterial([this](PhysicsKit::MaterialDescription& d) { d.staticFrictionV = staticFriction2; }, true);
}

void PhysicMaterial::SetFrictionDirection2(const Vector3f& direction)
{
    if (!AcceptFinite(*this, "frictionDirection2", direction))
        return;
    // Stored as given, not normalized; only the kit gets a unit vector.
    frictionDirection2 = direction;
    UpdateAnisotropy();
    // Needed as a separate call because UpdateAnisotropy leaves the default material alone.
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetFrictionCombine(int mode)
{
    frictionCombine = ConvertCombineMode(mode);
    ChangeKitMaterial([this](PhysicsKit::MaterialDescription& d) { d.frictionCombineMode = frictionCombine; }, true);
}

void PhysicMaterial::SetBounceCombine(int mode)
{
    bounceCombine = ConvertCombineMode(mode);
    ChangeKitMaterial([this](PhysicsKit::MaterialDescription& d) { d.restitutionCombineMode = bounceCombine; }, true);
}

void PhysicMaterial::UpdateAnisotropy()
{
    const float length =
        std::sqrt(frictionDirection2.x * frictionDirection2.x + frictionDirection2.y * frictionDirection2.y +
                  frictionDirection2.z * frictionDirection2.z);
    ChangeKitMaterial(
        [this, length](PhysicsKit::MaterialDescription& d)
        {
            // Written as a negated comparison so that a NaN length, possible from loaded data,
            // also ends up isotropic. It also keeps the division below away from zero. A direction
            // of (0, 0, 2) is sent as (0, 0, 1); (0.05, 0, 0) is too short and clears the flag.
            if (!(length >= kMinAnisotropyLength))
            {
                d.dirOfAnisotropy = Vector3f(0, 0, 0);
                d.flags &= ~PhysicsKit::kMaterialAnisotropic;
            }
            else
            {
                d.dirOfAnisotropy = Vector3f(frictionDirection2.x / length, frictionDirection2.y / length,
                                             frictionDirection2.z / length);
                d.flags |= PhysicsKit::kMaterialAnisotropic;
            }
        },
        false);
}

void PhysicMaterial::UpdateDefaultMaterial()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Two ids of 0 do not count as a match.
    if (manager && manager->GetDefaultMaterialInstanceID() == GetInstanceID() && GetInstanceID() != 0)
        CopyToDefaultMaterial();
}

void PhysicMaterial::CopyToDefaultMaterial()
{
    PhysicsKit::Scene* scene = GetMainScene();
    if (!m_KitMaterial || !scene)
        return;
    PhysicsKit::MaterialDescription description;
    // Copies from the kit material instead of the fields, so material 0 gets the clamped bounce
    // and the normalized direction.
    m_KitMaterial->SaveToDesc(description);
    scene->GetMaterialFromIndex(0)->LoadFromDesc(description);
}

PhysicMaterial* PhysicMaterial::CreateRuntimeMaterial(const char* name)
{
    Object* object = Object::Produce(ClassID::kPhysicMaterial, 0, kMemPhysics, kCreateObjectDefault);
    PhysicMaterial* material = static_cast<PhysicMaterial*>(object);
    if (!material)
        return nullptr;
    // The fields must be set before AwakeFromLoad, which builds the kit material from them.
    material->ResetToDefaults();
    material->SetName(name);
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    return material;
}

PhysicMaterial* PhysicMaterial::GetInstantiatedMaterial(PhysicMaterial* material, int colliderInstanceID)
{
    // For a material owned by collider 12, a request from 12 returns it and one from 15 makes a
    // copy. Id 0 marks shared assets, so it never counts as ownership.
    if (material && material->m_Owner == colliderInstanceID && colliderInstanceID != 0)
        return material;
    Object* object = Object::Produce(ClassID::kPhysicMaterial, 0, kMemPhysics, kCreateObjectDefault);
    PhysicMaterial* copy = static_cast<PhysicMaterial*>(object);
    if (!copy)
        return nullptr;
    copy->ResetToDefaults();
    if (material)
    {
        copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
        // Fields are copied directly: the combine modes are already in the kit's numbering, and
        // SetFrictionCombine would convert them again, swapping 1 and 2.
        copy->frictionCombine = material->frictionCombine;
        copy->bounceCombine = material->bounceCombine;
        copy->frictionDirection2 = material->frictionDirection2;
        copy->dynamicFriction = material->dynamicFriction;
        copy->staticFriction = material->staticFriction;
        copy->bounciness = material->bounciness;
        copy->dynamicFriction2 = material->dynamicFriction2;
        copy->staticFriction2 = material->staticFriction2;
    }
    else
        copy->SetName("Default (Instance)");
    copy->m_Owner = colliderInstanceID;
    copy->AwakeFromLoad(kDefaultAwakeFromLoad);
    return copy;
}
