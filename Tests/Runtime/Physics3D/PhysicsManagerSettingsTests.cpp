/*
 * Checks how the physics manager keeps, clamps, stores and reloads its settings. Values go in
 * through the setters or through a binary stream held in a byte vector, and come out through the
 * getters, the main scene and the kit's parameters. The stream helpers let a test write valid
 * settings, damage or extend the bytes, and read them into the same manager. A last fixture starts
 * the classes with the kit unavailable and checks the fallbacks.
 */
#include "PhysicsTestFixture.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Runs the manager's own transfer into memory. The cached writer is ended before the buffer is
// returned, so that the caller gets finished bytes.
std::vector<uint8_t> WriteSettings(PhysicsManager& manager)
{
    std::vector<uint8_t> buffer;
    MemoryCacheWriter writer(buffer);
    StreamedBinaryWrite transfer(0);
    transfer.GetCachedWriter().InitWrite(writer);
    manager.VirtualRedirectTransfer(transfer);
    transfer.GetCachedWriter().EndWrite();
    return buffer;
}

// Runs the transfer only. A test that needs the steps after loading calls AwakeFromLoad itself.
void ReadSettings(PhysicsManager& manager, const std::vector<uint8_t>& buffer)
{
    MemoryCacheReader reader(buffer);
    StreamedBinaryRead transfer(0);
    // The end of the range is the buffer's size, so a shortened buffer really does run out during
    // the transfer.
    transfer.GetCachedReader().InitRead(reader, 0, buffer.size());
    manager.VirtualRedirectTransfer(transfer);
    transfer.GetCachedReader().EndRead();
}

// Appends the four bytes in the machine's own order.
void PutWord(std::vector<uint8_t>& bytes, uint32_t value)
{
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), b, b + 4);
}

// The stream ends with the matrix: its count, then one word per mask.
std::vector<uint8_t> WithMatrix(std::vector<uint8_t> bytes, const std::vector<uint32_t>& masks)
{
    // Cuts off the count and the 32 masks, 33 words or 132 bytes, so the input has to be a
    // complete stream with a full matrix.
    bytes.resize(bytes.size() - 4 * 33);
    PutWord(bytes, static_cast<uint32_t>(masks.size()));
    for (uint32_t mask : masks)
        PutWord(bytes, mask);
    return bytes;
}

// Needs a started kit, as the SDK pointer is used unchecked.
float KitParameter(int parameter)
{
    return GetPhysicsSDK()->GetParameter(parameter);
}
} // namespace

class PhysicsSettings : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
};

TEST_F(PhysicsSettings, KitHeldSettingsAreStoredAsTheKitKeepsThem)
{
    manager->SetBounceThreshold(2);
    // The kit holds the threshold negated: 2 is stored as -2, and the getter turns it back.
    EXPECT_EQ(KitParameter(PhysicsKit::kParamBounceThreshold), -2.0f);
    EXPECT_EQ(manager->GetBounceThreshold(), 2.0f);
    manager->SetSleepVelocity(0.15f);
    // The kit holds the square, 0.15 x 0.15 = 0.0225. The getter has to take the root, hence the
    // tolerance when reading back.
    EXPECT_NEAR(KitParameter(PhysicsKit::kParamSleepLinearVelocitySquared), 0.0225f, 1e-7f);
    EXPECT_NEAR(manager->GetSleepVelocity(), 0.15f, 1e-6f);
    manager->SetSleepAngularVelocity(0.5f);
    EXPECT_NEAR(KitParameter(PhysicsKit::kParamSleepAngularVelocitySquared), 0.25f, 1e-7f);
    manager->SetMaxAngularVelocity(9);
    EXPECT_EQ(KitParameter(PhysicsKit::kParamMaxAngularVelocity), 9.0f);
    EXPECT_EQ(manager->GetMinPenetrationForPenalty(), 0.01f); // the manager's own default
    manager->SetMinPenetrationForPenalty(0.05f);
    EXPECT_EQ(KitParameter(PhysicsKit::kParamMinPenetrationForPenalty), 0.05f);
}

TEST_F(PhysicsSettings, SolverIterationCountIsClampedToOneToAHundred)
{
    // Each row is the count set and the count expected; both ends of the range, 1 and 100, pass
    // unchanged.
    const int cases[][2] = {{0, 1}, {-3, 1}, {1, 1}, {50, 50}, {100, 100}, {250, 100}};
    for (const auto& c : cases)
    {
        manager->SetSolverIterationCount(c[0]);
        EXPECT_EQ(manager->GetSolverIterationCount(), c[1]) << c[0];
    }
}

TEST_F(PhysicsSettings, FilesWithTheOldBounceFieldNameStillLoadIt)
{
    const FieldRenameSet* renames = FindFieldRenames("PhysicsManager", "m_BounceThreshold");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(renames->count("m_BounceTreshold"), 1u);
}

TEST_F(PhysicsSettings, SettingsReadBackFromTheirStreamReachTheKit)
{
    manager->SetGravity(Vector3f(0, -3, 1));
    manager->SetBounceThreshold(4);
    manager->SetSleepVelocity(0.3f);
    manager->SetSolverIterationCount(12);
    manager->IgnoreLayerCollision(2, 9, true);
    manager->SetRaycastsHitTriggers(false);
    const std::vector<uint8_t> bytes = WriteSettings(*manager);

    // Each setting gets another value after the write, so the checks below can pass only with what
    // the stream brings back.
    manager->SetGravity(Vector3f(0, -9.81f, 0));
    manager->SetBounceThreshold(1);
    manager->SetSleepVelocity(1);
    manager->SetSolverIterationCount(6);
    manager->IgnoreLayerCollision(2, 9, false);
    manager->SetRaycastsHitTriggers(true);
    ReadSettings(*manager, bytes);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);

    EXPECT_EQ(manager->GetGravity(), Vector3f(0, -3, 1));
    EXPECT_EQ(GetMainScene()->GetGravity(), Vector3f(0, -3, 1));
    EXPECT_EQ(KitParameter(PhysicsKit::kParamBounceThreshold), -4.0f);
    EXPECT_NEAR(manager->GetSleepVelocity(), 0.3f, 1e-6f);
    EXPECT_EQ(manager->GetSolverIterationCount(), 12);
    EXPECT_FALSE(manager->GetRaycastsHitTriggers());
    // Set as the pair 2, 9 and asked as 9, 2: the order of the layers does not matter.
    EXPECT_TRUE(manager->GetIgnoreLayerCollision(9, 2));
}

TEST_F(PhysicsSettings, ALayerMatrixOfAnyLengthBecomesThirtyTwoMasks)
{
    const std::vector<uint8_t> bytes = WriteSettings(*manager);
    ReadSettings(*manager, WithMatrix(bytes, {1, 2, 3}));
    // A short matrix is filled up with full masks, so the 29 layers it leaves out collide with
    // everything.
    std::vector<uint32_t> expected(32, 0xFFFFFFFFu);
    expected[0] = 1, expected[1] = 2, expected[2] = 3;
    EXPECT_EQ(manager->GetLayerCollisionMatrix(), expected);

    LogCapture log;
    ReadSettings(*manager, WithMatrix(bytes, std::vector<uint32_t>(40, 7u)));
    EXPECT_EQ(manager->GetLayerCollisionMatrix(), std::vector<uint32_t>(32, 7u));
    EXPECT_TRUE(log.Contains("The layer collision matrix has 40 masks; the first 32 are kept"));
}

TEST_F(PhysicsSettings, TruncatedSettingsAreRefusedWithAnError)
{
    manager->SetGravity(Vector3f(0, -1, 0));
    std::vector<uint8_t> bytes = WriteSettings(*manager);
    manager->SetGravity(Vector3f(0, -2, 0));
    // Gravity leads the stream with three floats in bytes 0 to 11, so ten bytes end inside its
    // third one.
    bytes.resize(10);
    LogCapture log;
    ReadSettings(*manager, bytes);
    EXPECT_TRUE(log.Contains("Physics settings are truncated"));
    // Still the value set last, neither the stored -1 nor a mixture: a read that runs out leaves
    // gravity as it was.
    EXPECT_EQ(manager->GetGravity(), Vector3f(0, -2, 0));
    EXPECT_EQ(manager->GetLayerCollisionMatrix().size(), 32u);
}

TEST_F(PhysicsSettings, GravityThatIsNotANumberIsRefused)
{
    const float nan = std::nanf("");
    LogCapture log;
    manager->SetGravity(Vector3f(0, nan, 0));
    EXPECT_EQ(manager->GetGravity(), Vector3f(0, -9.81f, 0));
    EXPECT_TRUE(log.Contains("Gravity must be a finite vector"));

    // The setter refused the value, so the stream is written with good gravity and the bad number
    // is put in by hand.
    std::vector<uint8_t> bytes = WriteSettings(*manager);
    std::memcpy(bytes.data() + 4, &nan, 4); // m_Gravity.y
    ReadSettings(*manager, bytes);
    EXPECT_EQ(manager->GetGravity(), Vector3f(0, -9.81f, 0));
    EXPECT_TRUE(log.Contains("gravity that is not finite"));
}

// Leaves SetUp as it is, so that the test can switch the kit off before it starts the classes.
class PhysicsWithoutKit : public PhysicsTest
{
};

TEST_F(PhysicsWithoutKit, StartLogsAndSettingsKeepTheirFallbacks)
{
    // Has to come before StartClasses, which tries to load the kit.
    kitAvailable = false;
    LogCapture log;
    StartClasses();
    EXPECT_TRUE(log.Contains("Couldn't load physics"));
    EXPECT_EQ(GetPhysicsSDK(), nullptr);
    EXPECT_EQ(GetMainScene(), nullptr);
    manager->SetBounceThreshold(5);
    manager->SetSolverIterationCount(50);
    manager->SetMinPenetrationForPenalty(0.2f);
    // With no kit to hold them, the values just set are lost and the getters return their
    // fallbacks, 1 and 6 instead of 0.2 and 50.
    EXPECT_EQ(manager->GetMinPenetrationForPenalty(), 1.0f);
    EXPECT_EQ(manager->GetSolverIterationCount(), 6);
    // Stepping and rebuilding have to return quietly when there is no scene.
    manager->StepSimulation();
    manager->StepWithZeroTime();
    PhysicsManager::RecreateScene();
    EXPECT_EQ(GetMainScene(), nullptr);
}
