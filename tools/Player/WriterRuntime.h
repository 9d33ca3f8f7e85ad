#pragma once
// A class registry of the data writers' own for the span of one write: the player's built-in classes,
// the camera classes and the caller's extras, started as at engine start (class initialise steps,
// message handlers, manager defaults) and emptied again when the scope ends. The transform hierarchy
// answers are installed meanwhile, so that a generator may take game objects out of a hierarchy. Call
// while no engine runs.
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/SceneHooks.h"

// The global managers every game's data holds beyond the player's own classes (the network manager and
// the master-server interface, when networking is built): an engine that reads sample data registers them.
void RegisterSampleManagerClasses();

class WriterRuntime
{
  public:
    // extraClasses registers further classes (null: none); it is called during construction only.
    explicit WriterRuntime(void (*extraClasses)() = nullptr);
    ~WriterRuntime();
    WriterRuntime(const WriterRuntime&) = delete;
    WriterRuntime& operator=(const WriterRuntime&) = delete;

  private:
    ClassRegistrationHooks m_SavedRegistration;
    TransformHierarchyHooks m_SavedHierarchy;
};
