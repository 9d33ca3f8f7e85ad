#pragma once
// The scripting side of the sample data: the scripting manager written into "mainData", and the game
// assemblies loaded while the scenes are built, so that scene sources can set the fields of script
// components and data assets.
#include <set>
#include <string>
#include <vector>

#include "tools/Player/SampleScriptCode.h"

class Object;

// The assemblies the sample manager lists: the engine assembly, the first-pass slot (index 1, which the
// manager never loads) and the sample's scripts.
void PrepareSampleScriptingManager(Object* manager);

// Starts the managed runtime over <data folder>/Managed when the game assembly is there; false (and
// nothing started) when it is not. Once per process, before any class registry stands.
bool StartSampleScripting(const std::string& dataFolder);
// With the runtime started and a class registry standing: loads the listed assemblies into a manager of
// its own, as the player does. Nothing otherwise.
void LoadSampleScriptAssemblies();
// Binds a script asset whose fields were just set to its class (the scene builder's hook).
void BindSampleScript(Object& object);
// Binds a script component to its script asset, so that its fields can be set (the builder's binder).
void BindSampleScriptComponent(Object& component, Object& script);
// The qualified names ("Namespace.Class") of the classes that the components and data assets bound so far
// name through their scripts.
const std::set<std::string>& GetBoundSampleScriptClasses();
// The classes of the loaded assembly that a scene can name, qualified: derived from MonoBehaviour or
// ScriptableObject, neither abstract nor generic. Empty without the runtime or that assembly.
std::vector<std::string> ListSampleScriptClasses(const std::string& assemblyName);
// For the loaded assembly's classes, what its compiled code says (tools/Player/SampleScriptCode.h): each
// class's base in the assembly, the classes its code makes and those whose static methods it calls.
// Nothing without the runtime or that assembly.
GameClassCode ReadSampleScriptClassCode(const std::string& assemblyName);
