#pragma once
// Manager base classes. A game manager is an engine object of which the running system holds one per
// class, reached through its manager-context slot (ManagerContext.h). Global managers live in
// "mainData" for the whole run; level managers come with each scene. None serializes fields of its own.
// Destroying a manager clears every context slot bound to it.
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"

class GameManager : public Object
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(GameManager, ClassID::kGameManager, Object)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit GameManager(MemLabel label) : Object(label) {}
    ~GameManager() override;

    // Only the legacy networking managers (slots 13 and 14) override these.
    virtual void NetworkOnApplicationQuit() {}
    virtual void NetworkUpdate() {}
};

class GlobalGameManager : public GameManager
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(GlobalGameManager, ClassID::kGlobalGameManager, GameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit GlobalGameManager(MemLabel label) : GameManager(label) {}
    // The class name of the object, for example "TimeManager".
    const char* GetName() const override;
};

class LevelGameManager : public GameManager
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(LevelGameManager, ClassID::kLevelGameManager, GameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit LevelGameManager(MemLabel label) : GameManager(label) {}
    const char* GetName() const override;
};

// Registers the three base classes (each after its base).
void RegisterManagerBaseClasses();
