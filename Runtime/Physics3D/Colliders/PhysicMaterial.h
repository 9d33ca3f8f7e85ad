#pragma once
// Friction and bounce of 3D colliders (class id 134). Each material owns one kit material in the main
// scene, created by AwakeFromLoad and released with the material; colliders hand its index to their
// shapes. When it is the physics manager's default material its values are copied into the scene's
// material 0. Combine modes are stored in the kit's numbering (0 average, 1 minimum, 2 multiply,
// 3 maximum) and shown to scripts in theirs (0 average, 1 multiply, 2 minimum, 3 maximum).
// Main thread only.
#include <cstdint>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/NamedObject.h"

namespace PhysicsKit
{
class Material;
}

class PhysicMaterial : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(PhysicMaterial, ClassID::kPhysicMaterial, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    // Directions shorter than this mean isotropic friction.
    static constexpr float kMinAnisotropyLength = 0.1f;

    explicit PhysicMaterial(MemLabel label);
    ~PhysicMaterial() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    // Releases the kit material; the index is kept.
    int ReleaseResources() override;
    // The scene that held the kit material is going away with it: drop the pointer, release nothing.
    void ForgetKitMaterial() { m_KitMaterial = nullptr; }

    // Script and kit numberings of the combine modes map onto each other through one table; values
    // above 3 become 0.
    static int ConvertCombineMode(int mode);

    float GetDynamicFriction() const { return dynamicFriction; }
    void SetDynamicFriction(float value);
    float GetStaticFriction() const { return staticFriction; }
    void SetStaticFriction(float value);
    float GetBounciness() const { return bounciness; }
    void SetBounciness(float value);
    float GetDynamicFriction2() const { return dynamicFriction2; }
    void SetDynamicFriction2(float value);
    float GetStaticFriction2() const { return staticFriction2; }
    void SetStaticFriction2(float value);
    const Vector3f& GetFrictionDirection2() const { return frictionDirection2; }
    void SetFrictionDirection2(const Vector3f& direction);
    // In the scripts' numbering.
    int GetFrictionCombine() const { return ConvertCombineMode(frictionCombine); }
    void SetFrictionCombine(int mode);
    int GetBounceCombine() const { return ConvertCombineMode(bounceCombine); }
    void SetBounceCombine(int mode);
    int GetKitFrictionCombine() const { return frictionCombine; }

    // Low 16 bits of the kit index, as shapes take it; 0 (the default material) before AwakeFromLoad.
    uint16_t GetKitMaterialIndex() const;
    PhysicsKit::Material* GetKitMaterial() const { return m_KitMaterial; }
    int GetOwnerInstanceID() const { return m_Owner; }

    void CopyToDefaultMaterial();
    // The collider's own copy: `material` itself when it already belongs to the collider, else a new
    // material named after it with " (Instance)" ("Default (Instance)" without one).
    static PhysicMaterial* GetInstantiatedMaterial(PhysicMaterial* material, int colliderInstanceID);
    // A material made at run time, reset, awake and named.
    static PhysicMaterial* CreateRuntimeMaterial(const char* name);

  private:
    void UpdateAnisotropy();
    void UpdateDefaultMaterial();
    template <class Change> void ChangeKitMaterial(Change change, bool updateDefault);
    float CheckedNonNegative(float value, const char* field) const;

    // Serialized under these names.
    Vector3f frictionDirection2;
    int frictionCombine;
    int bounceCombine;
    float dynamicFriction;
    float staticFriction;
    float bounciness;
    float dynamicFriction2;
    float staticFriction2;

    int m_KitMaterialIndex;
    PhysicsKit::Material* m_KitMaterial;
    int m_Owner; // instance id of the collider this copy was made for; 0 for shared assets
};
