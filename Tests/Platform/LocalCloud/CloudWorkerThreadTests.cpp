#include <gtest/gtest.h>

#include <thread>

#include "Tests/Platform/LocalCloud/LocalCloudFixture.h"

namespace
{
// Documents written and read on the worker while another thread plays another device and the main
// thread reads out values after each status: run under ThreadSanitizer, this shows the out values
// are handed over by the status and the shared state is locked.
TEST_F(LocalCloudTest, TheWorkerRunsCallsWhileAnotherDeviceChangesThingsOnItsOwnThread)
{
    m_Cloud->StartMetadataPolling();
    m_Cloud->SetMetadataShouldMessage(true);
    m_Cloud->SetKeyValueShouldMessage(true);
    std::thread otherDevice(
        [this]
        {
            for (int i = 0; i < 50; ++i)
            {
                m_Cloud->OtherDeviceChangesFile("other.dat", std::to_string(i), false);
                CloudValue value;
                value.type = kCloudValueInt;
                value.intValue = i;
                m_Cloud->OtherDeviceSetsKey("k", value);
            }
        });
    for (int i = 0; i < 50; ++i)
    {
        const long id = m_Cloud->Prepare("mine.dat", false);
        const std::string bytes = std::to_string(i);
        ASSERT_TRUE(m_Cloud->Write(id, bytes.data(), bytes.size()));
        uint8_t exists = 0;
        ASSERT_TRUE(m_Cloud->GetExistence(id, &exists));
        ASSERT_TRUE(m_Cloud->Open(id));
        EXPECT_EQ(3u, TakeStatuses().size());
        EXPECT_EQ(1, exists);
        EXPECT_EQ(bytes, Contents(id));
        m_Cloud->Dismiss(id);
    }
    otherDevice.join();
    EXPECT_EQ("49", ReadFile("other.dat"));
}
} // namespace
