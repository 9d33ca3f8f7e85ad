#pragma once
// A controller framework for tests: controllers added and pressed by the test.
#include <memory>
#include <vector>

#include "Platform/GameController/GCController.h"
#include "Platform/GameController/GameControllerKit.h"

class FakeGameControllerKit : public GameControllerKit
{
  public:
    GCController& Add();
    // The platform's press of the pause button: the controller's handler, when it has one.
    void PressPause(size_t index);

    void Update() override {}
    const std::vector<GCController*>& Controllers() override { return m_List; }

  private:
    std::vector<std::unique_ptr<GCController>> m_Owned;
    std::vector<GCController*> m_List;
};
