#pragma once
// Shared by the log tests: records what the managed log callback receives and restores the
// process-wide log hooks after each test.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"

struct CallbackRecord
{
    std::string message;
    std::string strippedStackTrace;
    LogType type;
};

class LogHooksTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Records.clear();
    }
    void TearDown() override
    {
        SetLogCallback(nullptr, false);
        SetLogEntryHook(nullptr);
    }

  public:
    static void RecordingCallback(const char* message, const char* strippedStackTrace, LogType type)
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Records.push_back({message, strippedStackTrace, type});
    }
    static std::vector<CallbackRecord> Records()
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        return s_Records;
    }

  private:
    static std::mutex s_Mutex;
    static std::vector<CallbackRecord> s_Records;
};
