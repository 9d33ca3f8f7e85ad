#include "Platform/PhysicsKit/KitShape.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"

namespace PhysicsKit
{
Shape::Shape(Actor& actor, int type, btCollisionShape* collisionShape, int childIndex)
    : m_Actor(actor), m_Type(type), m_CollisionShape(collisionShape), m_ChildIndex(childIndex)
{
}

Shape::~Shape()
{
    delete m_CollisionShape;
}

void Shape::SetGroup(uint16_t group)
{
    m_Group = static_cast<uint16_t>(group & (kShapeGroupCount - 1));
    m_Actor.GetScene().MarkFilterDirty();
}

void Shape::SetFlags(uint32_t flags)
{
    m_Flags = flags;
    m_Actor.GetScene().MarkFilterDirty();
}
} // namespace PhysicsKit
