#pragma once
// Game objects with bodies and colliders for the rigid-body and message tests.
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Bodies/Rigidbody.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Colliders/SphereCollider.h"
#include "Runtime/Player/Components/GameObjectUtility.h"

inline Transform& TransformOf(Norvo::GameObject& gameObject)
{
    return *static_cast<Transform*>(gameObject.GetTransform());
}

// A game object at `position` with the given components (class names), under `parent` when given.
inline Norvo::GameObject& MakeObject(const char* name, const Vector3f& position, const char* first,
                                     const char* second = nullptr, Norvo::GameObject* parent = nullptr)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObject(name, "Transform", first, second, nullptr);
    if (parent)
        TransformOf(*gameObject).SetParent(&TransformOf(*parent));
    TransformOf(*gameObject).SetPosition(position);
    return *gameObject;
}

// A unit sphere with a body.
inline Rigidbody& MakeBall(const Vector3f& position, Norvo::GameObject* parent = nullptr)
{
    Norvo::GameObject& ball = MakeObject("Ball", position, "Rigidbody", "SphereCollider", parent);
    ball.QueryComponent<SphereCollider>()->SetRadius(0.5f);
    return *ball.QueryComponent<Rigidbody>();
}

inline BoxCollider& MakeBox(const Vector3f& position, const Vector3f& size, Norvo::GameObject* parent = nullptr)
{
    Norvo::GameObject& box = MakeObject("Box", position, "BoxCollider", nullptr, parent);
    BoxCollider& collider = *box.QueryComponent<BoxCollider>();
    collider.SetSize(size);
    return collider;
}
