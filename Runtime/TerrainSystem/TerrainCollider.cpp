/*
 * Keeps a terrain's physics shapes in step with its data. Create always starts from Cleanup, then
 * takes the height field from the terrain manager, lets the base class make the shape, joins the
 * heightmap's collider list and, in play mode, adds the tree capsules. Cleanup undoes all of this
 * and may be repeated. The link to the heightmap is stored apart from the data reference, so the
 * right list is left even after the reference has changed.
 */
#include "Runtime/TerrainSystem/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"
#include "Runtime/Physics3D/CollisionMessageGroups.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainData.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TerrainCollider)

namespace
{
const float kMinimumCapsule = 0.00001f;

// Acts on the exact value DataDestroyed, and ignores other change bits. That message arrives while
// the heightmap is still intact, so Cleanup can still take this collider out of its list.
void OnTerrainColliderTerrainChanged(Object* receiver, int, MessagePayload& payload)
{
    if (payload.GetInt() == DataDestroyed)
        static_cast<TerrainCollider*>(receiver)->Cleanup();
}

// Maps 0 to 0, so a terrain with a zero extent gives a texture scale of 0 rather than infinity.
float Reciprocal(float value)
{
    return value != 0 ? 1.0f / value : 0.0f;
}
} // namespace

TerrainCollider::TerrainCollider(MemLabel label)
    : Collider(label), m_CreateTreeColliders(true), m_LinkedHeightmap(nullptr), m_InverseSize(1, 1, 1)
{
}

// Virtual calls no longer reach this class once the base destructor runs, so the trees and the
// heightmap link must be released here.
TerrainCollider::~TerrainCollider()
{
    Cleanup();
}

void TerrainCollider::InitializeClass()
{
    RegisterMessageHandler(ClassID::kTerrainCollider, Messages::kTerrainChanged, &OnTerrainColliderTerrainChanged,
                           kMessageParamInt);
}

template <class TransferFunction> void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    TRANSFER(m_TerrainData);
    TRANSFER(m_CreateTreeColliders);
}

NORVO_IMPLEMENT_TRANSFER(TerrainCollider)

TerrainData* TerrainCollider::GetTerrainData() const
{
    return m_TerrainData;
}

// An inactive or disabled collider only drops its old shapes. Both branches leave the old
// heightmap through the stored link, not through the new id.
void TerrainCollider::SetTerrainData(int terrainDataInstanceID)
{
    if (terrainDataInstanceID == m_TerrainData.GetInstanceID())
        return;
    m_TerrainData.SetInstanceID(terrainDataInstanceID);
    Norvo::GameObject* gameObject = GetGameObject();
    if (gameObject && gameObject->IsActive() && GetEnabled())
        Create();
    else
        Cleanup();
}

// Each early return leaves the collider without shape, trees or link, because Cleanup has already
// run.
void TerrainCollider::Create()
{
    Cleanup();
    TerrainData* data = m_TerrainData;
    ITerrainManager* manager = GetITerrainManager();
    if (!data || !manager)
        return;
    Heightmap& heightmap = data->GetHeightmap();
    PhysicsKit::HeightField* field = manager->AcquirePhysicsHeightField(heightmap);
    if (!field)
        return;
    const Vector3f size = manager->HeightmapWorldSize(heightmap);
    m_InverseSize = Vector3f(Reciprocal(size.x), Reciprocal(size.y), Reciprocal(size.z));
    const Vector3f& scale = heightmap.GetScale();
    PhysicsKit::ShapeDescription description;
    description.type = PhysicsKit::kShapeHeightField;
    description.heightField = field;
    // Rows run along world X, columns along world Z, as the heightmap's samples do.
    description.heightFieldScale = Vector3f(scale.x, scale.y / Heightmap::kMaxSample, scale.z);
    FinalizeCreate(description, false);
    if (!GetShapeIfExists())
        return;
    // Joined only once a shape exists. The list entry and the stored pointer must change together,
    // since Unlink relies on the pointer to know which list to leave.
    heightmap.AddCollider(*this);
    m_LinkedHeightmap = &heightmap;
    if (m_CreateTreeColliders && IsPlayModeActive())
        CreateTreeShapes(*data, size);
}

// Creates one actor per tree, reusing a single description. Trees with an index outside the
// prototype list, without a prefab or without a capsule are skipped.
void TerrainCollider::CreateTreeShapes(TerrainData& data, const Vector3f& size)
{
    PhysicsKit::Scene* scene = GetMainScene();
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = GetTransform();
    if (!scene || !gameObject || !transform)
        return;
    const Vector3f position = transform->GetPosition();
    TreeDatabase& trees = data.GetTreeDatabase();
    const std::vector<TreePrototype>& prototypes = trees.GetPrototypes();
    PhysicsKit::ActorDescription actor;
    // The actor's group comes from the terrain's object, while each shape's group below is the
    // layer of the tree's prefab. The user data of both is this collider, not the prefab's
    // capsule.
    actor.group = ActorGroupForMessageMask(gameObject->GetSupportedMessages());
    actor.userData = this;
    for (const TreeInstance& tree : trees.GetInstances())
    {
        if (tree.index < 0 || static_cast<size_t>(tree.index) >= prototypes.size())
            continue;
        Norvo::GameObject* prefab = prototypes[static_cast<size_t>(tree.index)].prefab;
        CapsuleCollider* capsule = prefab ? prefab->QueryComponent<CapsuleCollider>() : nullptr;
        if (!capsule)
            continue;
        const float ws = tree.widthScale, hs = tree.heightScale;
        const float radius = std::max(kMinimumCapsule, std::fabs(ws) * capsule->GetRadius());
        // The length is the straight part between the two caps. Radius 0.5 and height 4 at width
        // scale 2 and height scale 1.5 give radius 1 and length 6 - 2 = 4. When the caps use up
        // the whole height the length stays at the tiny minimum instead of turning negative.
        const float length = std::max(kMinimumCapsule, std::max(kMinimumCapsule, std::fabs(capsule->GetHeight() * hs)) -
                                                           2 * std::fabs(ws) * capsule->GetRadius());
        const Vector3f& centre = capsule->GetCenter();
        // Tree positions are fractions of the terrain size: x 0.25 on a terrain 1000 wide whose
        // transform is at 100 lands at 350.
        const Vector3f base(size.x * tree.position.x + position.x, size.y * tree.position.y + position.y,
                            size.z * tree.position.z + position.z);
        PhysicsKit::ShapeDescription shape;
        shape.type = PhysicsKit::kShapeCapsule;
        shape.radius = radius;
        shape.height = length;
        shape.group = static_cast<uint16_t>(prefab->GetLayer());
        shape.userData = this;
        // Replaces the previous tree's shape, so an actor carries exactly one capsule.
        actor.shapes.assign(1, shape);
        actor.globalPose.position = base + Vector3f(centre.x * ws, centre.y * hs, centre.z * ws);
        PhysicsKit::Actor* created = scene->CreateActor(actor);
        if (!created)
        {
            NORVO_ERROR_OBJECT("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?",
                               GetInstanceID());
            // Tree colliders are all or nothing: one failure removes those already made, while the
            // terrain's own shape stays.
            ReleaseTreeShapes();
            return;
        }
        m_TreeActors.push_back(created);
    }
}

// Without a physics scene there is nothing to release the actors from, and the pointers are just
// dropped.
void TerrainCollider::ReleaseTreeShapes()
{
    PhysicsKit::Scene* scene = GetMainScene();
    for (PhysicsKit::Actor* actor : m_TreeActors)
        if (scene)
            scene->ReleaseActor(*actor);
    m_TreeActors.clear();
}

// Does nothing when the link is already null, as after ForgetHeightmap, so a heightmap that is
// going away is not touched.
void TerrainCollider::Unlink()
{
    if (m_LinkedHeightmap)
        m_LinkedHeightmap->RemoveCollider(*this);
    m_LinkedHeightmap = nullptr;
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    ReleaseTreeShapes();
    Unlink();
}

// Gives the factors that turn metres along the terrain into 0..1 coordinates: 500 metres wide
// gives 0.002 per metre. They are 1 until the first build and keep the last build's values after
// Cleanup.
bool TerrainCollider::GetTexCoordScale(float& perMetreX, float& perMetreZ) const
{
    perMetreX = m_InverseSize.x;
    perMetreZ = m_InverseSize.z;
    return true;
}

bool TerrainCollider::GetShapePose(PhysicsKit::Pose& pose) const
{
    Transform* transform = GetTransform();
    if (!transform)
        return false;
    pose.position = transform->GetPosition();
    // The identity rotation, so the height field stays aligned with the world axes however the
    // object is turned.
    pose.rotation = Quaternionf(0, 0, 0, 1);
    return true;
}
