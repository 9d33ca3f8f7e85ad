#pragma once
// A local cloud on a fresh container folder, with the messages it posts recorded.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/LocalCloud/LocalCloud.h"

struct PostedMessage
{
    std::string method;
    std::string text;
};

class LocalCloudTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // The messages posted so far, emptied.
    std::vector<PostedMessage> Take();
    // The statuses among the messages posted so far (emptied), as their texts.
    std::vector<std::string> TakeStatuses();
    std::string Documents() const { return m_Container + "/Documents"; }
    void WriteFile(const std::string& relative, const std::string& contents);
    std::string ReadFile(const std::string& relative);
    // The bytes of the last open of id.
    std::string Contents(long id);

    std::string m_Container;
    std::unique_ptr<LocalCloud> m_Cloud;

  private:
    std::mutex m_Mutex;
    std::vector<PostedMessage> m_Posted;
};
