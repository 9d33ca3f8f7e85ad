#include "Platform/PhysicsKit/KitCCDSkeleton.h"

#include <utility>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

namespace PhysicsKit
{
CCDSkeleton::CCDSkeleton(std::vector<Vector3f> vertices, std::vector<uint32_t> indices)
    : m_Vertices(std::move(vertices)), m_Indices(std::move(indices)), m_Hull(new btConvexHullShape())
{
    for (const Vector3f& v : m_Vertices)
        m_Hull->addPoint(btVector3(v.x, v.y, v.z), false);
    m_Hull->recalcLocalAabb();
    // The skeleton is the volume itself: no margin may grow it towards the shape's surface.
    m_Hull->setMargin(0);
}

CCDSkeleton::~CCDSkeleton()
{
    delete m_Hull;
}
} // namespace PhysicsKit
