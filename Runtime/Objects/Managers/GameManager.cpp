#include "Runtime/Objects/Managers/GameManager.h"

#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(GameManager)
NORVO_IMPLEMENT_OBJECT_CLASS(GlobalGameManager)
NORVO_IMPLEMENT_OBJECT_CLASS(LevelGameManager)

GameManager::~GameManager()
{
    // A slot must never keep pointing at a destroyed manager.
    ManagerContext& context = GetManagerContext();
    for (int i = 0; i < ManagerContext::kManagerCount; ++i)
        if (context.m_Managers[i] == this)
            context.m_Managers[i] = nullptr;
}

template <class TransferFunction> void GameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

template <class TransferFunction> void GlobalGameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

template <class TransferFunction> void LevelGameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(GameManager)
NORVO_IMPLEMENT_TRANSFER(GlobalGameManager)
NORVO_IMPLEMENT_TRANSFER(LevelGameManager)

const char* GlobalGameManager::GetName() const
{
    return GetClassName().c_str();
}

const char* LevelGameManager::GetName() const
{
    return GetClassName().c_str();
}

void RegisterManagerBaseClasses()
{
    NORVO_REGISTER_CLASS(GameManager);
    NORVO_REGISTER_CLASS(GlobalGameManager);
    NORVO_REGISTER_CLASS(LevelGameManager);
}
