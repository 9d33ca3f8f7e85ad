/*
 * Passes the wind at a tree to its mesh renderer just before it draws. InitializeClass registers a
 * handler that forwards the message to OnWillRenderObject, which samples the wind over the
 * renderer's world box, turns it into the tree's local axes and stores it in the renderer's
 * property block.
 */
#include "Runtime/TerrainSystem/Trees/Tree.h"

#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Tree)

namespace
{
int s_WindID = -1;

void TreeWillRenderObject(Object* receiver, int, MessagePayload&)
{
    static_cast<Tree*>(receiver)->OnWillRenderObject();
}
} // namespace

void Tree::InitializeClass()
{
    s_WindID = GetPropertyID("_Wind");
    RegisterMessageHandler(ClassID::kTree, Messages::kOnWillRenderObject, &TreeWillRenderObject, 0);
}

void Tree::OnWillRenderObject()
{
    Norvo::GameObject* gameObject = GetGameObject();
    // Only a mesh renderer itself: skinned and other renderers draw without the terrain's wind.
    Renderer* renderer =
        gameObject ? static_cast<Renderer*>(gameObject->FindComponentByClassID(ClassID::kMeshRenderer)) : nullptr;
    if (!renderer)
        return;
    Vector4f wind = ComputeWindForceAtBounds(renderer->GetWorldAABB());
    if (Transform* transform = static_cast<Transform*>(gameObject->GetTransform()))
    {
        // Only x, y and z form a direction to turn; w is passed on unchanged.
        const Vector3f local = transform->InverseTransformDirection(Vector3f(wind.x, wind.y, wind.z));
        wind.x = local.x;
        wind.y = local.y;
        wind.z = local.z;
    }
    // Looks the id up here if InitializeClass has not set it yet.
    if (s_WindID == -1)
        s_WindID = GetPropertyID("_Wind");
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    // Emptied first, so the block holds "_Wind" alone; the hash is renewed after the change to
    // match it.
    block.Clear();
    const float values[4] = {wind.x, wind.y, wind.z, wind.w};
    block.AddPropertyVector(s_WindID, values);
    renderer->UpdatePropertyBlockHash();
}
