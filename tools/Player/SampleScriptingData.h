#pragma once
// The scripting manager written into the sample "mainData" when the scripting bridge is built.
class Object;

// The assemblies the sample manager lists: the engine assembly alone.
void PrepareSampleScriptingManager(Object* manager);
