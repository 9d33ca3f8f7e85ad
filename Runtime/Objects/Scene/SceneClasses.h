#pragma once
// Registers GameObject, Component and Behaviour with their start-up callbacks (the active lists, the
// message handler's clean-up and the four behaviour managers). Call once per registry, before
// Object::InitializeAllClasses.
void RegisterSceneClasses();
