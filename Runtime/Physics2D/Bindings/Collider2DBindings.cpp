// The native side of NorvoEngine.Collider2D and its circle, box, edge and polygon shapes. Every call
// resolves its wrapper first; a gone collider raises NullReferenceException and does nothing else.
#include <vector>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics2D/Bindings/Physics2DBindings.h"
#include "Runtime/Physics2D/Bindings/Vector2Arrays.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Colliders/CircleCollider2D.h"
#include "Runtime/Physics2D/Colliders/EdgeCollider2D.h"
#include "Runtime/Physics2D/Colliders/PolygonCollider2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/TexturesText/Sprites/Polygon2D.h"

namespace
{
ScriptingObject* ColliderWrapperOf(Object* object)
{
    return object ? Scripting::GetOrCreateManagedWrapper(object) : nullptr;
}

MonoBoolean Collider2D_get_isTrigger(ScriptingObject* self)
{
    Collider2D* collider = ScriptingObjectToObjectOrThrow<Collider2D>(self);
    return collider && collider->GetIsTrigger();
}

void Collider2D_set_isTrigger(ScriptingObject* self, MonoBoolean value)
{
    if (Collider2D* collider = ScriptingObjectToObjectOrThrow<Collider2D>(self))
        collider->SetIsTrigger(value != 0);
}

ScriptingObject* Collider2D_get_attachedRigidbody(ScriptingObject* self)
{
    Collider2D* collider = ScriptingObjectToObjectOrThrow<Collider2D>(self);
    return collider ? ColliderWrapperOf(collider->GetAttachedRigidbody()) : nullptr;
}

int Collider2D_get_shapeCount(ScriptingObject* self)
{
    Collider2D* collider = ScriptingObjectToObjectOrThrow<Collider2D>(self);
    return collider ? collider->GetShapeCount() : 0;
}

void Collider2D_INTERNAL_get_bounds(ScriptingObject* self, AABB* bounds)
{
    if (Collider2D* collider = ScriptingObjectToObjectOrThrow<Collider2D>(self))
        *bounds = collider->GetBounds();
}

int Collider2D_get_errorState(ScriptingObject* self)
{
    Collider2D* collider = ScriptingObjectToObjectOrThrow<Collider2D>(self);
    return collider ? collider->GetErrorState() : 0;
}

MonoBoolean Collider2D_INTERNAL_CALL_OverlapPoint(ScriptingObject* self, Vector2f* point)
{
    Collider2D* collider = ScriptingObjectToObjectOrThrow<Collider2D>(self);
    return collider && collider->OverlapPoint(*point);
}

ScriptingObject* Collider2D_get_sharedMaterial(ScriptingObject* self)
{
    Collider2D* collider = ScriptingObjectToObjectOrThrow<Collider2D>(self);
    return collider ? ColliderWrapperOf(collider->GetMaterial()) : nullptr;
}

void Collider2D_set_sharedMaterial(ScriptingObject* self, ScriptingObject* material)
{
    if (Collider2D* collider = ScriptingObjectToObjectOrThrow<Collider2D>(self))
        collider->SetMaterial(ScriptingObjectToObject<PhysicsMaterial2D>(material));
}

void CircleCollider2D_INTERNAL_get_center(ScriptingObject* self, Vector2f* value)
{
    if (CircleCollider2D* circle = ScriptingObjectToObjectOrThrow<CircleCollider2D>(self))
        *value = circle->GetCenter();
}

void CircleCollider2D_INTERNAL_set_center(ScriptingObject* self, Vector2f* value)
{
    if (CircleCollider2D* circle = ScriptingObjectToObjectOrThrow<CircleCollider2D>(self))
        circle->SetCenter(*value);
}

float CircleCollider2D_get_radius(ScriptingObject* self)
{
    CircleCollider2D* circle = ScriptingObjectToObjectOrThrow<CircleCollider2D>(self);
    return circle ? circle->GetRadius() : 0.0f;
}

void CircleCollider2D_set_radius(ScriptingObject* self, float radius)
{
    if (CircleCollider2D* circle = ScriptingObjectToObjectOrThrow<CircleCollider2D>(self))
        circle->SetRadius(radius);
}

void BoxCollider2D_INTERNAL_get_center(ScriptingObject* self, Vector2f* value)
{
    if (BoxCollider2D* box = ScriptingObjectToObjectOrThrow<BoxCollider2D>(self))
        *value = box->GetCenter();
}

void BoxCollider2D_INTERNAL_set_center(ScriptingObject* self, Vector2f* value)
{
    if (BoxCollider2D* box = ScriptingObjectToObjectOrThrow<BoxCollider2D>(self))
        box->SetCenter(*value);
}

void BoxCollider2D_INTERNAL_get_size(ScriptingObject* self, Vector2f* value)
{
    if (BoxCollider2D* box = ScriptingObjectToObjectOrThrow<BoxCollider2D>(self))
        *value = box->GetSize();
}

void BoxCollider2D_INTERNAL_set_size(ScriptingObject* self, Vector2f* value)
{
    if (BoxCollider2D* box = ScriptingObjectToObjectOrThrow<BoxCollider2D>(self))
        box->SetSize(*value);
}

// Object::ResetToDefaults only: the shapes wait for the next change.
void EdgeCollider2D_Reset(ScriptingObject* self)
{
    if (EdgeCollider2D* edge = ScriptingObjectToObjectOrThrow<EdgeCollider2D>(self))
        edge->ResetToDefaults();
}

int EdgeCollider2D_get_edgeCount(ScriptingObject* self)
{
    EdgeCollider2D* edge = ScriptingObjectToObjectOrThrow<EdgeCollider2D>(self);
    return edge ? int(edge->GetPoints().size()) - 1 : 0;
}

int EdgeCollider2D_get_pointCount(ScriptingObject* self)
{
    EdgeCollider2D* edge = ScriptingObjectToObjectOrThrow<EdgeCollider2D>(self);
    return edge ? int(edge->GetPoints().size()) : 0;
}

ScriptingArray* EdgeCollider2D_get_points(ScriptingObject* self)
{
    EdgeCollider2D* edge = ScriptingObjectToObjectOrThrow<EdgeCollider2D>(self);
    return edge ? Vector2ArrayToManaged(edge->GetPoints()) : nullptr;
}

void EdgeCollider2D_set_points(ScriptingObject* self, ScriptingArray* points)
{
    EdgeCollider2D* edge = ScriptingObjectToObjectOrThrow<EdgeCollider2D>(self);
    if (!edge)
        return;
    if (!edge->SetPoints(ScriptingArrayData<Vector2f>(points), ScriptingArrayLength(points)))
        NORVO_ERROR("Invalid points assigned to 2D edge collider.");
}

std::vector<Vector2f> PathPointsOf(ScriptingArray* points)
{
    const Vector2f* data = ScriptingArrayData<Vector2f>(points);
    return data ? std::vector<Vector2f>(data, data + ScriptingArrayLength(points)) : std::vector<Vector2f>();
}

ScriptingArray* PolygonCollider2D_get_points(ScriptingObject* self)
{
    PolygonCollider2D* polygon = ScriptingObjectToObjectOrThrow<PolygonCollider2D>(self);
    if (!polygon)
        return nullptr;
    const Polygon2D& paths = polygon->GetPolygon();
    return paths.GetPathCount() ? Vector2ArrayToManaged(paths.GetPath(0)) : Vector2ArrayToManaged(nullptr, 0);
}

void PolygonCollider2D_set_points(ScriptingObject* self, ScriptingArray* points)
{
    PolygonCollider2D* polygon = ScriptingObjectToObjectOrThrow<PolygonCollider2D>(self);
    if (!polygon)
        return;
    polygon->GetPolygon().SetPoints(ScriptingArrayData<Vector2f>(points), size_t(ScriptingArrayLength(points)));
    polygon->RefreshShapes();
}

ScriptingArray* PolygonCollider2D_GetPath(ScriptingObject* self, int index)
{
    PolygonCollider2D* polygon = ScriptingObjectToObjectOrThrow<PolygonCollider2D>(self);
    if (!polygon)
        return nullptr;
    const Polygon2D& paths = polygon->GetPolygon();
    if (index < 0)
    {
        Scripting::RaiseArgumentException("Path %d does not exist; negative path index is invalid.", index);
        return nullptr;
    }
    if (size_t(index) >= paths.GetPathCount())
    {
        Scripting::RaiseArgumentException("Path %d does not exist.", index);
        return nullptr;
    }
    return Vector2ArrayToManaged(paths.GetPath(size_t(index)));
}

void PolygonCollider2D_SetPath(ScriptingObject* self, int index, ScriptingArray* points)
{
    PolygonCollider2D* polygon = ScriptingObjectToObjectOrThrow<PolygonCollider2D>(self);
    if (!polygon)
        return;
    if (index < 0)
    {
        Scripting::RaiseArgumentException("Path %d does not exist; negative path index is invalid.", index);
        return;
    }
    // Polygon2D::SetPath logs an index past the end and keeps the paths.
    polygon->GetPolygon().SetPath(index, PathPointsOf(points));
    polygon->RefreshShapes();
}

int PolygonCollider2D_get_pathCount(ScriptingObject* self)
{
    PolygonCollider2D* polygon = ScriptingObjectToObjectOrThrow<PolygonCollider2D>(self);
    return polygon ? int(polygon->GetPolygon().GetPathCount()) : 0;
}

// A negative count would become a huge unsigned resize: refused before it reaches the path list.
void PolygonCollider2D_set_pathCount(ScriptingObject* self, int count)
{
    PolygonCollider2D* polygon = ScriptingObjectToObjectOrThrow<PolygonCollider2D>(self);
    if (!polygon)
        return;
    if (count < 0)
    {
        Scripting::RaiseArgumentException("Path count %d is invalid; it cannot be negative.", count);
        return;
    }
    polygon->GetPolygon().SetPathCount(size_t(count));
    polygon->RefreshShapes();
}

int PolygonCollider2D_GetTotalPointCount(ScriptingObject* self)
{
    PolygonCollider2D* polygon = ScriptingObjectToObjectOrThrow<PolygonCollider2D>(self);
    if (!polygon)
        return 0;
    size_t total = 0;
    for (const Polygon2D::Path& path : polygon->GetPolygon().GetPaths())
        total += path.size();
    return int(total);
}

void PolygonCollider2D_INTERNAL_CALL_CreatePrimitive(ScriptingObject* self, int sides, Vector2f* scale,
                                                     Vector2f* offset)
{
    PolygonCollider2D* polygon = ScriptingObjectToObjectOrThrow<PolygonCollider2D>(self);
    if (!polygon)
        return;
    if (sides <= 2)
    {
        NORVO_ERROR("Cannot create a 2D polygon primitive collider with less than two sides.");
        return;
    }
    if (!(scale->x > 0.0f) || !(scale->y > 0.0f))
    {
        NORVO_ERROR("Cannot create a 2D polygon primitive collider with an axis scale less than or equal to zero.");
        return;
    }
    polygon->CreatePrimitive(sides, *scale, *offset);
}

const InternalCall kCollider2DBindings[] = {
    {"NorvoEngine.Collider2D::get_isTrigger", NORVO_BINDING(Collider2D_get_isTrigger)},
    {"NorvoEngine.Collider2D::set_isTrigger", NORVO_BINDING(Collider2D_set_isTrigger)},
    {"NorvoEngine.Collider2D::get_attachedRigidbody", NORVO_BINDING(Collider2D_get_attachedRigidbody)},
    {"NorvoEngine.Collider2D::get_shapeCount", NORVO_BINDING(Collider2D_get_shapeCount)},
    {"NorvoEngine.Collider2D::INTERNAL_get_bounds", NORVO_BINDING(Collider2D_INTERNAL_get_bounds)},
    {"NorvoEngine.Collider2D::get_errorState", NORVO_BINDING(Collider2D_get_errorState)},
    {"NorvoEngine.Collider2D::INTERNAL_CALL_OverlapPoint", NORVO_BINDING(Collider2D_INTERNAL_CALL_OverlapPoint)},
    {"NorvoEngine.Collider2D::get_sharedMaterial", NORVO_BINDING(Collider2D_get_sharedMaterial)},
    {"NorvoEngine.Collider2D::set_sharedMaterial", NORVO_BINDING(Collider2D_set_sharedMaterial)},
    {"NorvoEngine.CircleCollider2D::INTERNAL_get_center", NORVO_BINDING(CircleCollider2D_INTERNAL_get_center)},
    {"NorvoEngine.CircleCollider2D::INTERNAL_set_center", NORVO_BINDING(CircleCollider2D_INTERNAL_set_center)},
    {"NorvoEngine.CircleCollider2D::get_radius", NORVO_BINDING(CircleCollider2D_get_radius)},
    {"NorvoEngine.CircleCollider2D::set_radius", NORVO_BINDING(CircleCollider2D_set_radius)},
    {"NorvoEngine.BoxCollider2D::INTERNAL_get_center", NORVO_BINDING(BoxCollider2D_INTERNAL_get_center)},
    {"NorvoEngine.BoxCollider2D::INTERNAL_set_center", NORVO_BINDING(BoxCollider2D_INTERNAL_set_center)},
    {"NorvoEngine.BoxCollider2D::INTERNAL_get_size", NORVO_BINDING(BoxCollider2D_INTERNAL_get_size)},
    {"NorvoEngine.BoxCollider2D::INTERNAL_set_size", NORVO_BINDING(BoxCollider2D_INTERNAL_set_size)},
    {"NorvoEngine.EdgeCollider2D::Reset", NORVO_BINDING(EdgeCollider2D_Reset)},
    {"NorvoEngine.EdgeCollider2D::get_edgeCount", NORVO_BINDING(EdgeCollider2D_get_edgeCount)},
    {"NorvoEngine.EdgeCollider2D::get_pointCount", NORVO_BINDING(EdgeCollider2D_get_pointCount)},
    {"NorvoEngine.EdgeCollider2D::get_points", NORVO_BINDING(EdgeCollider2D_get_points)},
    {"NorvoEngine.EdgeCollider2D::set_points", NORVO_BINDING(EdgeCollider2D_set_points)},
    {"NorvoEngine.PolygonCollider2D::get_points", NORVO_BINDING(PolygonCollider2D_get_points)},
    {"NorvoEngine.PolygonCollider2D::set_points", NORVO_BINDING(PolygonCollider2D_set_points)},
    {"NorvoEngine.PolygonCollider2D::GetPath", NORVO_BINDING(PolygonCollider2D_GetPath)},
    {"NorvoEngine.PolygonCollider2D::SetPath", NORVO_BINDING(PolygonCollider2D_SetPath)},
    {"NorvoEngine.PolygonCollider2D::get_pathCount", NORVO_BINDING(PolygonCollider2D_get_pathCount)},
    {"NorvoEngine.PolygonCollider2D::set_pathCount", NORVO_BINDING(PolygonCollider2D_set_pathCount)},
    {"NorvoEngine.PolygonCollider2D::GetTotalPointCount", NORVO_BINDING(PolygonCollider2D_GetTotalPointCount)},
    {"NorvoEngine.PolygonCollider2D::INTERNAL_CALL_CreatePrimitive",
     NORVO_BINDING(PolygonCollider2D_INTERNAL_CALL_CreatePrimitive)},
};
} // namespace

void RegisterCollider2DBindings()
{
    RegisterInternalCalls(kCollider2DBindings);
}
