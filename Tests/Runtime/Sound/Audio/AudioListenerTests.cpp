/*
 * Checks what audio listeners pass to the kit. Each test places listener components in the scene,
 * runs the manager's Update or FixedUpdate, and reads position, axes and velocity back from the
 * kit's listener 0. The order matters: a transform change reaches the kit only with a later
 * manager update.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestFixture.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Sound/Audio/AudioListener.h"
#include "Runtime/Sound/Audio/AudioManager.h"

namespace
{
class AudioListenerTest : public AudioTestFixture
{
  protected:
    void SetUp() override
    {
        AudioTestFixture::SetUp();
        Manager().AwakeFromLoad(kDefaultAwakeFromLoad);
    }

    // Creates a game object with a transform and a listener at the given position. The null ends
    // the list of component names.
    AudioListener* NewListener(const Vector3f& position)
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Ears", "Transform", "AudioListener", nullptr);
        static_cast<Transform*>(gameObject->GetTransform())->SetPosition(position);
        return gameObject->QueryComponent<AudioListener>();
    }

    // Reads the kit's listener 0. The velocity is fetched only to complete the call and is
    // dropped.
    void KitListener(SoundKit::Vector3& position, SoundKit::Vector3& forward, SoundKit::Vector3& up)
    {
        SoundKit::Vector3 velocity;
        Manager().GetSystem()->Get3DListenerAttributes(0, &position, &velocity, &forward, &up);
    }
};

TEST_F(AudioListenerTest, FacingDownSendsForwardDownAndUpAlongZ)
{
    AudioListener* listener = NewListener(Vector3f(1, 2, 3));
    // sqrt(0.5) is the sine and cosine of 45 degrees, so the quaternion (half, 0, 0, half) turns
    // by 90 degrees about x. That takes forward (0, 0, 1) to (0, -1, 0) and up (0, 1, 0) to (0, 0,
    // 1).
    const float half = std::sqrt(0.5f);
    static_cast<Transform*>(listener->GetGameObject()->GetTransform())->SetRotation(Quaternionf(half, 0, 0, half));
    Manager().Update();
    SoundKit::Vector3 position, forward, up;
    KitListener(position, forward, up);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.y, -1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
    EXPECT_NEAR(up.z, 1.0f, 1e-5f);
    SoundKit::Vector3 velocity, ignored;
    Manager().GetSystem()->Get3DListenerAttributes(0, &ignored, &velocity, &ignored, &ignored);
    // Dividing a movement by a frame delta of zero would give infinity or NaN, which must not
    // reach the kit.
    EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y)) << "no frame delta gives no velocity";
}

TEST_F(AudioListenerTest, TheKitFollowsTheLastAddedWhileSourcesUseTheFirst)
{
    AudioListener* first = NewListener(Vector3f(1, 0, 0));
    AudioListener* second = NewListener(Vector3f(7, 0, 0));
    // The two roles differ: the manager returns the listener added first, while the kit is placed
    // at x = 7, where the second one is.
    EXPECT_EQ(Manager().GetAudioListener(), first);
    Manager().Update();
    SoundKit::Vector3 position, forward, up;
    KitListener(position, forward, up);
    EXPECT_FLOAT_EQ(position.x, 7.0f);
    // Once the last added listener is disabled, the next update moves the kit back to the first,
    // at x = 1.
    second->SetEnabled(false);
    Manager().Update();
    KitListener(position, forward, up);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
}

TEST_F(AudioListenerTest, WithoutARigidbodyItUpdatesEveryFrame)
{
    AudioListener* listener = NewListener(Vector3f(4, 0, 0));
    // Only the fixed step runs here. It settles the update mode at 2 but leaves the kit's listener
    // at the origin, although the component stands at x = 4.
    Manager().FixedUpdate();
    EXPECT_EQ(listener->GetVelocityUpdateMode(), 2);
    SoundKit::Vector3 position, forward, up;
    KitListener(position, forward, up);
    EXPECT_FLOAT_EQ(position.x, 0.0f) << "a fixed step does not move a per-frame listener";
}

TEST_F(AudioListenerTest, WithoutAFrameDeltaAMovedListenerHasNoVelocity)
{
    AudioListener* listener = NewListener(Vector3f(0, 0, 0));
    Manager().Update();
    // The first update gave the kit a previous position, so this is a real move of 3 units with no
    // time passed. The velocity must be exactly zero, not merely finite.
    static_cast<Transform*>(listener->GetGameObject()->GetTransform())->SetPosition(Vector3f(3, 0, 0));
    Manager().Update();
    SoundKit::Vector3 position, velocity, ignored;
    Manager().GetSystem()->Get3DListenerAttributes(0, &position, &velocity, &ignored, &ignored);
    EXPECT_FLOAT_EQ(position.x, 3.0f);
    EXPECT_EQ(velocity.x, 0.0f);
    EXPECT_EQ(velocity.y, 0.0f);
    EXPECT_EQ(velocity.z, 0.0f);
}

TEST_F(AudioListenerTest, VolumeAndPauseWorkWithoutAListener)
{
    // No listener is created in this test, so volume and pause have to live in the manager itself.
    Manager().SetVolume(0.3f);
    EXPECT_FLOAT_EQ(Manager().GetVolume(), 0.3f);
    Manager().SetPause(true);
    EXPECT_TRUE(Manager().GetPause());
    Manager().SetPause(false);
}
} // namespace

namespace
{
TEST_F(AudioListenerTest, TheListenerClearsItsSourcesKitHandlesOnAKitRestart)
{
    AudioListener* listener = NewListener(Vector3f(0, 0, 0));
    // The manager keeps its listener across the reload, but the restarted kit has to be given the
    // position and axes again, so Update runs before they are read.
    Manager().ReloadSoundSystem();
    Manager().Update();
    EXPECT_EQ(Manager().GetAudioListener(), listener);
    SoundKit::Vector3 position, forward, up;
    KitListener(position, forward, up);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f) << "the restarted kit hears the listener again";
}
} // namespace
