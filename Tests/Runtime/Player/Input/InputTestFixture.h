#pragma once
// Builds the key-name table and a fresh, unregistered input manager (with its 18 default axes) per test.
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"

class InputManagerTest : public ::testing::Test
{
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    enum
    {
        kRight = 275,
        kLeft = 276,
    };

    void SetUp() override
    {
        InitializeKeyNames();
        m_Input.reset(new InputManager(kMemManager));
    }
    void TearDown() override
    {
        m_Input.reset();
        InputManager::SetModalWindowQuery(nullptr);
        CleanupKeyNames();
    }

    // Replaces the default axes with one axis and answers it.
    InputAxis& UseSingleAxis(const InputAxis& axis)
    {
        m_Input->GetAxes().assign(1, axis);
        return m_Input->GetAxes()[0];
    }

    std::unique_ptr<InputManager> m_Input;
};
