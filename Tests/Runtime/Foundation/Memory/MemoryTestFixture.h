#pragma once
// Makes sure the main thread's default allocators are in force. Set-up is left in place afterwards:
// the rest of the suite works either way, and tearing down would strand blocks other code still holds.
#include <gtest/gtest.h>

#include "Runtime/Foundation/Memory/MemoryManager.h"

class MemoryManagerFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!GetMemoryManager().IsActive())
            MemoryManager::StaticInitialize();
    }

    MemoryManager& Manager() { return GetMemoryManager(); }
};
