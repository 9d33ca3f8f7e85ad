#pragma once
// Registers the engine classes of the scripting bridge: TextAsset, MonoScript, MonoBehaviour and
// MonoManager (each after its base). Needs the scene and manager classes registered first.
void RegisterMonoClasses();
