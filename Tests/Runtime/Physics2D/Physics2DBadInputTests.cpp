// Streamed reads of damaged data into the 2D physics classes: after the consistency check nothing
// stored is out of range or NaN, and nothing crashes.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Physics2D/Joints/HingeJoint2D.h"
#include "Runtime/Physics2D/Joints/SliderJoint2D.h"
#include "Runtime/Physics2D/Joints/SpringJoint2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Both limits count as inside, so a value clamped exactly onto a limit passes.
bool Within(float value, float lower, float upper)
{
    return value >= lower && value <= upper; // false for NaN
}

// The object's own written form with every 4-byte word after the first `keep` bytes replaced by NaN.
std::vector<uint8_t> NaNFilled(Object& object, size_t keep)
{
    std::vector<uint8_t> bytes;
    // Written with the same flag as the reads that take this result, so that the words line up
    // with the fields they are read into.
    WriteObjectToVector(object, bytes, kIgnoreGameObjectLink);
    const float nan = NAN;
    // Integer and switch fields get the NaN bits too, not only floats. A tail of one to three
    // bytes stays as written, because the loop ends once fewer than four bytes remain.
    for (size_t at = keep; at + 4 <= bytes.size(); at += 4)
        std::memcpy(&bytes[at], &nan, 4);
    return bytes;
}
} // namespace

TEST_F(Physics2DTest, NaNFieldsAreReplacedBySafeValues)
{
    // The settings' float fields run from the start up to the switches.
    std::vector<uint8_t> settingsBytes;
    WriteObjectToVector(*m_Settings, settingsBytes);
    const float nan = NAN;
    for (size_t at : {size_t(0), size_t(4)})
        std::memcpy(&settingsBytes[at], &nan, 4);
    // Bytes 8 to 19 keep their written values. This loop spoils the eleven words from byte 20 to
    // byte 63, so the written settings must be at least 64 bytes long.
    for (size_t at = 20; at < 64; at += 4)
        std::memcpy(&settingsBytes[at], &nan, 4);
    ReadObjectFromVector(*m_Settings, settingsBytes);
    m_Settings->CheckConsistency();
    EXPECT_TRUE(std::isfinite(m_Settings->GetGravity().y));
    for (int i = 0; i < Physics2DSettings::kTuningValueCount; ++i)
        EXPECT_TRUE(Within(m_Settings->GetTuningValue(Physics2DSettings::TuningValue(i)), 0.0001f, 1000000.0f)) << i;

    Rigidbody2D* body = Add<Rigidbody2D>(*MakeObject("Body"));
    ReadObjectFromVector(*body, NaNFilled(*body, 0), kIgnoreGameObjectLink);
    body->CheckConsistency();
    EXPECT_TRUE(Within(body->GetMass(), 0.0001f, 1000000.0f));
    EXPECT_TRUE(Within(body->GetDrag(), 0, 1000000.0f));
    EXPECT_TRUE(Within(body->GetGravityScale(), -1000000.0f, 1000000.0f));
    // The mode is not a float: it is read from the raw bits of the NaN words and must still end
    // below 3.
    EXPECT_LT(body->GetInterpolation(), 3);

    SliderJoint2D* slider = Add<SliderJoint2D>(*body->GetGameObject());
    // The joint's first four bytes stay as written; the words after them become NaN.
    ReadObjectFromVector(*slider, NaNFilled(*slider, 4), kIgnoreGameObjectLink);
    slider->CheckConsistency();
    EXPECT_TRUE(std::isfinite(slider->GetAnchor().x));
    EXPECT_TRUE(Within(slider->GetAngle(), -1000000.0f, 1000000.0f));
    // A comparison with NaN is false, so this also fails if either limit is still NaN.
    EXPECT_GE(slider->GetLimits().m_UpperTranslation, slider->GetLimits().m_LowerTranslation);
}

TEST_F(Physics2DTest, RandomAndTruncatedDataNeverLeavesAFieldOutOfRange)
{
    // With a fixed seed the generator repeats its sequence, so a failing round fails again on the
    // next run.
    std::mt19937 random(104);
    PhysicsMaterial2D* material = static_cast<PhysicsMaterial2D*>(
        Object::Produce(ClassID::kPhysicsMaterial2D, 0, kMemBaseObject, kCreateObjectDefault));
    Norvo::GameObject* holder = MakeObject("Holder");
    holder->SetActive(false);
    SpringJoint2D* spring = Add<SpringJoint2D>(*holder);
    HingeJoint2D* hinge = Add<HingeJoint2D>(*holder);
    LogCapture quiet;
    for (int round = 0; round < 300; ++round)
    {
        // Lengths run from 0 to 159 bytes, so the reads meet empty input as well as input that
        // stops early.
        std::vector<uint8_t> bytes(random() % 160);
        for (uint8_t& byte : bytes)
            byte = uint8_t(random());
        // The four objects read the same bytes and live through all rounds, so a short read lands
        // on values left by earlier rounds, not on fresh defaults.
        for (Object* object : {static_cast<Object*>(material), static_cast<Object*>(spring),
                               static_cast<Object*>(hinge), static_cast<Object*>(m_Settings)})
        {
            ReadObjectFromVector(*object, bytes, kIgnoreGameObjectLink);
            object->CheckConsistency();
        }
        // ASSERT ends the test at the first bad round, before another read can replace the bad
        // value.
        ASSERT_TRUE(Within(material->GetFriction(), 0, 100000) && Within(material->GetBounciness(), 0, 100000));
        ASSERT_TRUE(Within(spring->GetDistance(), 0.005f, 1000000) && Within(spring->GetDampingRatio(), 0, 1));
        ASSERT_TRUE(Within(hinge->GetMotor().m_MaximumMotorForce, 0, 1000000));
        ASSERT_GE(m_Settings->GetLayerCollisionMatrix().size(), 32u);
        ASSERT_GE(m_Settings->GetVelocityIterations(), 1);
    }
}
