#pragma once
// The scripting manager written into the sample "mainData" when the scripting bridge is built.
class Object;

// The assemblies the sample manager lists: the engine assembly, the first-pass slot (index 1, which the
// manager never loads) and the sample's scripts.
void PrepareSampleScriptingManager(Object* manager);
