/*
 * Supplies the paths that the base class cuts into convex pieces: loaded from data, traced from a
 * sprite, or made as a regular polygon. MakeRegularPolygonPath is the common source for the
 * default shape, the fallbacks in Reset and CreatePrimitive. Writing to m_Poly does not touch the
 * fixtures; RefreshShapes has to follow, as it does in CreatePrimitive.
 */
#include "Runtime/Physics2D/Colliders/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Sprites/TraceSpriteOutline.h"

NORVO_IMPLEMENT_OBJECT_CLASS(PolygonCollider2D)

// Polygon2D lives below the physics; its serialized form ("Polygon2D" holding "m_Paths") is written here.
template <> struct SerializeTraits<Polygon2D>
{
    static const char* GetTypeString() { return "Polygon2D"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(Polygon2D& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.GetPaths(), "m_Paths");
    }
};

namespace
{
const int kDefaultSides = 5;
const int kMaxPrimitiveSides = 100000;
// How a reset traces the object's sprite.
const float kOutlineDetail = 0.25f;
const int kOutlineAlphaTolerance = 200;
} // namespace

template <class TransferFunction> void PolygonCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Poly);
}

NORVO_IMPLEMENT_TRANSFER(PolygonCollider2D)

void MakeRegularPolygonPath(int sides, const Vector2f& scale, const Vector2f& offset, Polygon2D& polygon)
{
    // A refused count leaves the polygon as it was, so CreatePrimitive then rebuilds from the old
    // paths.
    if (sides < 3 || sides > kMaxPrimitiveSides)
    {
        NORVO_ERROR("A regular polygon needs between 3 and 100000 sides.");
        return;
    }
    Polygon2D::Path path;
    path.reserve(size_t(sides));
    // One full turn in radians divided by the sides. Taking sine for x and cosine for y starts at
    // the top: 4 sides with scale (2, 1) and no offset give (0, 1), (2, 0), (0, -1) and (-2, 0).
    const float step = 6.2831855f / float(sides);
    float angle = 0.0f;
    for (int i = 0; i < sides; ++i)
    {
        path.push_back(Vector2f(offset.x + scale.x * std::sin(angle), offset.y + scale.y * std::cos(angle)));
        angle += step;
    }
    // Earlier paths, holes included, are replaced.
    polygon.SetPathCount(1);
    polygon.SetPath(0, path);
}

void PolygonCollider2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    MakeRegularPolygonPath(kDefaultSides, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f), m_Poly);
}

// Tries three sources in order: the outline of the object's sprite, a pentagon fitted to its local
// bounds, and the default pentagon of radius 1.
void PolygonCollider2D::Reset()
{
    Super::Reset();
    AABB bounds;
    Norvo::GameObject* gameObject = GetGameObject();
    if (gameObject)
        if (SpriteRenderer* renderer =
                static_cast<SpriteRenderer*>(gameObject->FindComponentByClassID(ClassID::kSpriteRenderer)))
            if (Sprite* sprite = renderer->GetSprite().Get())
            {
                TraceSpriteOutline(m_Poly, *sprite, Vector2f(0.0f, 0.0f), kOutlineDetail, kOutlineAlphaTolerance, true);
                // A trace that yields no path falls through to the bounds.
                if (m_Poly.GetPathCount() > 0)
                    return;
            }
    if (gameObject && CalculateLocalAABB(*gameObject, bounds))
    {
        // The larger half size keeps the pentagon regular: extents (2, 0.5) give radius 2.
        float radius = std::max(bounds.m_Extent.x, bounds.m_Extent.y);
        // Written as a negated test so that a NaN radius is caught along with zero.
        if (!(radius > 0.0f))
            radius = 1.0f;
        MakeRegularPolygonPath(kDefaultSides, Vector2f(radius, radius), Vector2f(bounds.m_Center.x, bounds.m_Center.y),
                               m_Poly);
    }
    else
        MakeRegularPolygonPath(kDefaultSides, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f), m_Poly);
}

void PolygonCollider2D::RefreshShapes()
{
    // Contacts are kept over the rebuild, so changed paths do not by themselves drop the records
    // of what is touching.
    RecreateShapes(true, nullptr);
}

void PolygonCollider2D::CreatePrimitive(int sides, const Vector2f& scale, const Vector2f& offset)
{
    MakeRegularPolygonPath(sides, scale, offset, m_Poly);
    RefreshShapes();
}
