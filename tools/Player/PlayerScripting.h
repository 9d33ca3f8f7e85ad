#pragma once
// The scripting side of the player program: the runtime start behind
// PlayerSubsystemHooks::initializeScripting, the classes registered once it runs, and the scripting
// manager written into the sample "mainData".
class Object;

// Fills initializeScripting. Once the runtime runs, the scripting classes are registered with the
// engine's and the runtime is stopped at the end of engine cleanup (shutdownScripting).
void InstallPlayerScriptingHooks();
// The sample stand-ins and the classes of the scripting bridge; fits registerClasses.
void RegisterPlayerScriptingClasses();
// The assemblies the sample manager lists: the engine assembly alone.
void PrepareSampleScriptingManager(Object* manager);
