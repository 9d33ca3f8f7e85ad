#pragma once
// Registers Transform (class id 4). Call once per registry, after the scene classes and before
// Object::InitializeAllClasses.
struct TransformHierarchyHooks;

void RegisterTransformClasses();
// The game object's transform hierarchy hooks answered by Transform; installed by
// InstallTransformHierarchyServices.
TransformHierarchyHooks TransformHierarchyAnswers();
