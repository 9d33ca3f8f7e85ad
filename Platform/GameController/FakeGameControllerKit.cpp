#include "Platform/GameController/FakeGameControllerKit.h"

GCController& FakeGameControllerKit::Add()
{
    m_Owned.emplace_back(new GCController);
    m_List.push_back(m_Owned.back().get());
    return *m_List.back();
}

void FakeGameControllerKit::PressPause(size_t index)
{
    if (index < m_List.size() && m_List[index]->controllerPausedHandler)
        m_List[index]->controllerPausedHandler(*m_List[index]);
}
