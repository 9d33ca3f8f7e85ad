#pragma once
// The one start-up and tear-down of the object model for test fixtures, benchmarks and fuzz targets:
// the main thread's identity, the class registry, the message tables and the manager context, in one
// fixed order. What a program differs in is an option; whatever it registers or installs comes in
// through the callbacks, so this library sees nothing above the object model.
//
//     EngineHostOptions options;
//     options.registerClasses = [] { RegisterAllClasses(); RegisterSceneClasses(); };
//     StartEngineHost(options);   // SetUp
//     StopEngineHost();           // TearDown
//
// Main thread only; the callbacks run inside StartEngineHost, so they may capture the caller's locals. A start drops
// whatever registry an earlier start left, so fixtures need not stop in every path; a stop with nothing started does
// nothing harmful.

#include <functional>

struct EngineHostOptions
{
    // Clears the object model's service tables before the start, so a double a test installed
    // does not leak into the next one. Programs that start once keep whatever they set up before.
    bool resetServices = true;
    // Clears the field renames an earlier start registered (serialization fixtures that add their own).
    bool clearFieldRenames = false;
    // Globals of the program's own, reset or set just before the registry is made.
    std::function<void()> prepare;
    // The classes: between the registry's creation and InitializeAllClasses.
    std::function<void()> registerClasses;
    // The message tables: numbered, the classes' initialize callbacks run, then the tables built.
    bool messages = true;
    // Whether the message step runs the classes' initialize callbacks (off: numbered and built only).
    bool initializeCallbacks = true;
    // Handlers of the program's own, after the initialize callbacks and before the tables are built.
    std::function<void()> registerMessages;
    // The manager slots, cleared and made.
    bool managerContext = true;
    // The classes' post-initialize callbacks, last of the object model's steps.
    bool postInitializeCallbacks = false;
    // Service tables and globals the program installs once the object model is up.
    std::function<void()> installServices;
};

void StartEngineHost(const EngineHostOptions& options = EngineHostOptions());
// Destroys the registry and the instance-id map (objects still alive are the caller's to delete first);
// clears the field renames when the start was asked to.
void StopEngineHost();
