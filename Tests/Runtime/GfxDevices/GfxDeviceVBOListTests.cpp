/*
 * Checks the list of vertex buffers a device keeps so that it can tell them about lost and
 * re-created resources. Buffers that write their names to a shared log are registered, and the log
 * shows which were visited and in what order. Either side may be destroyed first: a buffer takes
 * itself off the list, and a device unlinks the buffers it still holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Objects/Geometry/VBO.h"
#include "Tests/Runtime/GfxDevices/GfxDevicesTest.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// Logs the loss and re-creation calls it gets, by name.
class NamedVBO : public VBO
{
  public:
    // The log is kept by reference, so it must be declared before the buffers and outlive them.
    NamedVBO(const char* name, std::vector<std::string>& log) : m_Name(name), m_Log(log) {}
    void UploadVertices(const VertexBufferData&) override {}
    void UploadIndices(const IndexBufferData&) override {}
    void DrawRange(const VertexChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawWithIndices(const VertexChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                         uint32_t) override
    {
    }
    bool LockStream(StreamLock&, int) override { return false; }
    void UnlockStream(int) override {}
    bool IsBufferLost() const override { return false; }
    int GetMemoryFootprint() const override { return 0; }
    void MarkBuffersLost() override { m_Log.push_back(m_Name + " lost"); }
    void RecreateBuffers() override { m_Log.push_back(m_Name + " recreated"); }

  private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

class GfxDeviceVBOList : public GfxDevicesTest
{
};
} // namespace

TEST_F(GfxDeviceVBOList, BuffersAreVisitedInCreationOrderAndUnlinkThemselves)
{
    std::vector<std::string> log;
    RecordingGfxDevice device;
    NamedVBO a("a", log), c("c", log);
    auto b = std::make_unique<NamedVBO>("b", log);
    device.RegisterVBO(&a);
    device.RegisterVBO(b.get());
    device.RegisterVBO(&c);
    EXPECT_EQ(device.GetVBOList(), (std::vector<VBO*>{&a, b.get(), &c}));

    // The destructor must unlink b. If it stayed in the list, the passes below would call into
    // freed memory.
    b.reset(); // destroyed while linked
    // Each pass covers the whole list before the next one starts, so both losses are logged before
    // the first re-creation, with a still ahead of c.
    device.ForEachVBOReleaseBuffers();
    device.ForEachVBORecreateBuffers();
    EXPECT_EQ(log, (std::vector<std::string>{"a lost", "c lost", "a recreated", "c recreated"}));

    device.UnregisterVBO(&a);
    device.UnregisterVBO(&a); // no longer in a list: nothing happens
    EXPECT_EQ(device.GetVBOList(), (std::vector<VBO*>{&c}));
}

TEST_F(GfxDeviceVBOList, ADeviceGoingAwayLeavesItsBuffersUnlinked)
{
    std::vector<std::string> log;
    // Declared outside the inner scope so that the buffer outlives its device.
    NamedVBO a("a", log);
    {
        RecordingGfxDevice device;
        device.RegisterVBO(&a);
        EXPECT_TRUE(a.IsInList());
    }
    // The buffer must not keep a link into the destroyed list, since its own destructor, which
    // unlinks, is still to run.
    EXPECT_FALSE(a.IsInList());
}
