#pragma once
// Registers Transform (class id 4) and fills the game object's transform hierarchy hooks with it.
// Call once per registry, after the scene classes and before Object::InitializeAllClasses.
void RegisterTransformClasses();
