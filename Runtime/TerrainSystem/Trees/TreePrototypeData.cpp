/*
 * Turns a tree prefab into the record that drawing works from, and manages the lifetime of the
 * material copies in it. Set validates the prefab first, then sizes the four per-material vectors
 * together and lets SetupMaterial fill one slot at a time, so slot i means the same material in
 * each of them. The raw material pointers have a single owner: a move hands them over, and
 * DestroyMaterials nulls whatever it destroys.
 */
#include "Runtime/TerrainSystem/Trees/TreePrototypeData.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"

namespace
{
constexpr int kTreeMaterialHideFlags = 13; // hidden, not saved

// Takes the pointer by reference so that the vector slot itself becomes null. That makes a second
// DestroyMaterials, or a SetupMaterial on the same slot, harmless.
void DestroyTreeMaterial(Norvo::Material*& material)
{
    if (material)
        DestroySingleObject(material);
    material = nullptr;
}
} // namespace

TreePrototypeData::~TreePrototypeData()
{
    DestroyMaterials();
}

// The member initialisers have already left this record empty, so the assignment finds no
// materials to destroy.
TreePrototypeData::TreePrototypeData(TreePrototypeData&& other) noexcept
{
    *this = std::move(other);
}

TreePrototypeData& TreePrototypeData::operator=(TreePrototypeData&& other) noexcept
{
    if (this == &other)
        return *this;
    // The old copies must go before the vectors are overwritten, since nothing else points to
    // them.
    DestroyMaterials();
    prefab = other.prefab;
    mesh = other.mesh;
    halfOverCutoff = std::move(other.halfOverCutoff);
    materials = std::move(other.materials);
    materialColors = std::move(other.materialColors);
    billboardMaterials = std::move(other.billboardMaterials);
    // The moved-from record must hold no material pointers, or its destructor would destroy the
    // copies that now belong here.
    other.materials.clear();
    other.billboardMaterials.clear();
    height = other.height;
    top = other.top;
    width = other.width;
    aspect = other.aspect;
    bounds = other.bounds;
    bendFactor = other.bendFactor;
    return *this;
}

void TreePrototypeData::DestroyMaterials()
{
    for (Norvo::Material*& material : materials)
        DestroyTreeMaterial(material);
    for (Norvo::Material*& material : billboardMaterials)
        DestroyTreeMaterial(material);
}

void TreePrototypeData::Set(const TreePrototype& prototype, const TerrainData& owner)
{
    // Stored before the checks, so the prefab reference is kept even when the rest cannot be
    // derived.
    prefab = prototype.prefab;
    Norvo::GameObject* gameObject = prefab;
    if (!gameObject)
    {
        NORVO_ERROR_OBJECT(
            Format("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance "
                   "of the %s asset in a scene and make it reference only tree prefabs that exist.",
                   owner.GetName()),
            owner.GetInstanceID());
        return;
    }
    const std::string name = gameObject->GetName();
    MeshFilter* filter = static_cast<MeshFilter*>(gameObject->FindComponentDerivedFrom(ClassID::kMeshFilter));
    Renderer* renderer = static_cast<Renderer*>(gameObject->FindComponentDerivedFrom(ClassID::kRenderer));
    Mesh* sourceMesh = filter ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
    if (!sourceMesh || !renderer)
    {
        NORVO_WARNING_OBJECT("The tree " + name +
                                 " couldn't be instanced because the prefab contains no valid mesh renderer",
                             gameObject->GetInstanceID());
        return;
    }
    mesh = filter->GetSharedMesh();
    const int count = renderer->GetMaterialCount();
    // All materials are checked before any vector is resized. On failure the mesh is already set
    // but materials stays as it was; for a new record it is empty, so TreeRenderer creates no
    // sub-mesh renderers for its trees.
    for (int i = 0; i < count; ++i)
        if (!static_cast<Norvo::Material*>(renderer->GetMaterial(i)))
        {
            NORVO_WARNING_OBJECT("The tree " + name + " couldn't be instanced because one of the materials is missing",
                                 gameObject->GetInstanceID());
            return;
        }
    halfOverCutoff.resize(count);
    materials.resize(count, nullptr);
    materialColors.resize(count);
    billboardMaterials.resize(count, nullptr);
    // A false result only warns: the slot is filled and the tree is still drawn.
    for (int i = 0; i < count; ++i)
        if (!SetupMaterial(i, *static_cast<Norvo::Material*>(renderer->GetMaterial(i))))
            NORVO_WARNING_OBJECT("The tree " + name +
                                     " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will "
                                     "not work correctly.",
                                 gameObject->GetInstanceID());
    bounds = sourceMesh->GetLocalAABB();
    const Vector3f& c = bounds.m_Center;
    const Vector3f& e = bounds.m_Extent;
    height = 2 * e.y;
    top = c.y + e.y;
    // Width is 1.9 times the farthest x or z reach from the mesh origin, not from the box centre.
    // With centre (0.5, 3, 0) and extent (2, 3, 1) the reach is 2.5, so width is 4.75, height and
    // top are 6 and aspect is about 0.79.
    width = 1.9f * std::max(std::max(std::fabs(c.x - e.x), std::fabs(c.x + e.x)),
                            std::max(std::fabs(c.z - e.z), std::fabs(c.z + e.z)));
    aspect = width / height;
    bendFactor = prototype.bendFactor;
}

bool TreePrototypeData::SetupMaterial(int slot, Norvo::Material& source)
{
    // An out-of-range slot is ignored and reported as success, so the caller gives no shader
    // warning for it.
    if (slot < 0 || static_cast<size_t>(slot) >= materials.size())
        return true;
    static const int colorID = GetPropertyID("_Color");
    static const int cutoffID = GetPropertyID("_Cutoff");
    const size_t i = static_cast<size_t>(slot);
    materialColors[i] = source.HasProperty(colorID) ? source.GetColor(colorID) : ColorRGBAf(1, 1, 1, 1);
    // A cutoff of 0.25 is stored as 2. UpdateMeshTrees divides 0.5 by this value to get the cutoff
    // back, so both places must change together.
    halfOverCutoff[i] = source.HasProperty(cutoffID) ? 0.5f / source.GetFloat(cutoffID) : 1.0f;
    // Earlier copies are destroyed first, which lets a slot be set up again from a changed source
    // material.
    DestroyTreeMaterial(materials[i]);
    materials[i] = Norvo::Material::CreateMaterial(source, kTreeMaterialHideFlags);
    DestroyTreeMaterial(billboardMaterials[i]);
    billboardMaterials[i] = Norvo::Material::CreateMaterial(source, kTreeMaterialHideFlags);
    Shader* shader = materials[i]->GetShader();
    Shader* billboardShader = shader ? shader->GetDependency("BillboardShader") : nullptr;
    // Both copies exist by now, so returning early still leaves a usable billboard material on the
    // source's shader.
    if (!billboardShader)
        return false;
    billboardMaterials[i]->SetShader(billboardShader);
    return true;
}
