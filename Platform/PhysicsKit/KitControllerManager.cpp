/*
 * Turns a capsule description into a kinematic one-shape actor plus a controller that refers to
 * it, and keeps the controllers in a list through which single and wholesale release both go, so
 * that actor and controller end together.
 */
#include "Platform/PhysicsKit/KitControllerManager.h"

#include <algorithm>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitController.h"
#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"

namespace PhysicsKit
{
ControllerManager::~ControllerManager()
{
    PurgeControllers();
}

CapsuleController* ControllerManager::CreateController(Scene& scene, const CapsuleControllerDescription& description)
{
    // A description left at its defaults is refused, since its radius and height are 0.
    if (!description.IsValid())
        return nullptr;
    ActorDescription actor;
    actor.globalPose.position =
        Vector3f(static_cast<float>(description.position[0]), static_cast<float>(description.position[1]),
                 static_cast<float>(description.position[2]));
    actor.hasBody = true;
    actor.body.kinematic = true;
    ShapeDescription shape;
    shape.type = kShapeCapsule;
    shape.radius = description.radius;
    shape.height = description.height;
    actor.shapes.push_back(shape);
    Actor* created = scene.CreateActor(actor);
    if (!created)
        return nullptr;
    // The list holds pointers, so its growth does not move a controller; the returned address
    // holds until release.
    m_Controllers.push_back(std::make_unique<CapsuleController>(scene, *created, description));
    return m_Controllers.back().get();
}

void ControllerManager::ReleaseController(CapsuleController& controller)
{
    auto it = std::find_if(m_Controllers.begin(), m_Controllers.end(),
                           [&](const std::unique_ptr<CapsuleController>& c) { return c.get() == &controller; });
    if (it == m_Controllers.end())
        return;
    // The actor goes first: its reference is read out of the controller, which the erase destroys.
    controller.GetScene().ReleaseActor(controller.GetActor());
    m_Controllers.erase(it);
}

void ControllerManager::PurgeControllers()
{
    while (!m_Controllers.empty())
        ReleaseController(*m_Controllers.back());
}
} // namespace PhysicsKit
