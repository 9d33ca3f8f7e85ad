#include "Runtime/TerrainSystem/TerrainCollider.h"

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/TerrainSystem/TerrainData.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TerrainCollider)

TerrainCollider::TerrainCollider(MemLabel label)
    : Collider(label), m_HeightField(nullptr), m_ReciprocalSizeX(0), m_ReciprocalSizeZ(0)
{
}

TerrainCollider::~TerrainCollider()
{
    Cleanup();
}

template <class TransferFunction> void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_TerrainData);
}

NORVO_IMPLEMENT_TRANSFER(TerrainCollider)

TerrainData* TerrainCollider::GetTerrainData() const
{
    return m_TerrainData;
}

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

void TerrainCollider::Create()
{
    Cleanup();
    TerrainData* data = m_TerrainData;
    IPhysics* physics = GetIPhysics();
    if (!data || !physics)
        return;
    PhysicsKit::HeightFieldDescription grid;
    data->GetHeightFieldDescription(grid);
    m_HeightField = physics->CreateHeightField(grid);
    if (!m_HeightField)
        return;
    PhysicsKit::ShapeDescription description;
    description.type = PhysicsKit::kShapeHeightField;
    description.heightField = m_HeightField;
    description.heightFieldScale = data->GetHeightFieldScale();
    FinalizeCreate(description, false);
    if (!GetShapeIfExists())
    {
        ReleaseHeightField();
        return;
    }
    const Vector3f size = data->GetSize();
    m_ReciprocalSizeX = size.x != 0 ? 1.0f / size.x : 0.0f;
    m_ReciprocalSizeZ = size.z != 0 ? 1.0f / size.z : 0.0f;
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    ReleaseHeightField();
}

void TerrainCollider::ReleaseHeightField()
{
    if (!m_HeightField)
        return;
    if (IPhysics* physics = GetIPhysics())
        physics->ReleaseHeightField(*m_HeightField);
    m_HeightField = nullptr;
}

bool TerrainCollider::GetTexCoordScale(float& perMetreX, float& perMetreZ) const
{
    perMetreX = m_ReciprocalSizeX;
    perMetreZ = m_ReciprocalSizeZ;
    return true;
}

bool TerrainCollider::GetShapePose(PhysicsKit::Pose& pose) const
{
    Transform* transform = GetTransform();
    if (!transform)
        return false;
    pose.position = transform->GetPosition();
    pose.rotation = Quaternionf(0, 0, 0, 1);
    return true;
}
