/*
 * Gives physics tests a ready SDK and scene, helpers that add simple actors, and streams that keep
 * their data in memory. SetUp creates the SDK and then the scene, tests add actors and call Step,
 * and TearDown releases the SDK. Errors raised along the way collect in the output member, where
 * tests can count them.
 */
#pragma once
// A kit SDK with one scene per test, a recording output stream and a byte-vector stream.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitMeshes.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"

// Codes and messages are appended together, so equal indices belong to the same error. Messages
// are copied into strings and do not depend on the caller's buffer.
struct RecordingOutput : public PhysicsKit::OutputStream
{
    void ReportError(int code, const char* message, const char*, int) override
    {
        codes.push_back(code);
        messages.push_back(message);
    }
    int ReportAssertViolation(const char*, const char*, int) override { return 0; }
    void Print(const char*) override {}
    std::vector<int> codes;
    std::vector<std::string> messages;
};

struct ByteStream : public PhysicsKit::Stream
{
    bool ReadBuffer(void* destination, uint32_t n) override
    {
        // Compares with the bytes left, so a short read fails without touching the destination or
        // the position: with 10 bytes stored and 8 read, asking for 4 returns false.
        if (n > bytes.size() - read)
            return false;
        std::memcpy(destination, bytes.data() + read, n);
        read += n;
        return true;
    }
    void StoreBuffer(const void* source, uint32_t n) override
    {
        const unsigned char* b = static_cast<const unsigned char*>(source);
        // Writes go to the end whatever the read position, so data can be stored and then read
        // back from the start.
        bytes.insert(bytes.end(), b, b + n);
    }
    std::vector<unsigned char> bytes;
    size_t read = 0;
};

class KitTestWorld : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        sdk = PhysicsKit::Sdk::Create(PhysicsKit::kKitVersion, nullptr, &output);
        ASSERT_NE(sdk, nullptr);
        PhysicsKit::SceneDescription description;
        description.gravity = Vector3f(0, -9.81f, 0);
        scene = sdk->CreateScene(description);
        // A maximum sub-step of one second keeps the usual 0.02 steps undivided, which the exact
        // fall distances rely on.
        scene->SetTiming(1.0f, 8, PhysicsKit::kTimingVariable);
    }
    void TearDown() override
    {
        // The pointer is still null if creating the SDK failed, and TearDown runs even then.
        if (sdk)
            sdk->Release();
    }

    void Step(int count, float dt = 0.02f)
    {
        for (int i = 0; i < count; ++i)
        {
            // Each pass completes one step before the next begins, so tests can read poses and
            // reports as soon as Step returns.
            scene->Simulate(dt);
            scene->FlushStream();
            scene->FetchResults(true);
        }
    }

    PhysicsKit::Actor* AddPlane(uint16_t group = 0)
    {
        PhysicsKit::ActorDescription actor;
        PhysicsKit::ShapeDescription plane;
        plane.type = PhysicsKit::kShapePlane;
        plane.group = group;
        actor.shapes.push_back(plane);
        return scene->CreateActor(actor);
    }

    PhysicsKit::Actor* AddBox(const Vector3f& position, bool dynamic, uint16_t group = 0, void* userData = nullptr,
                              uint32_t shapeFlags = 0)
    {
        PhysicsKit::ActorDescription actor;
        actor.globalPose.position = position;
        actor.hasBody = dynamic;
        actor.userData = userData;
        PhysicsKit::ShapeDescription box;
        box.type = PhysicsKit::kShapeBox;
        // These are half extents, so the box is one unit wide.
        box.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
        box.group = group;
        box.flags = shapeFlags;
        // The pointer is set on both actor and shape, because contact reports are read through the
        // actors and triggers and queries through the shapes.
        box.userData = userData;
        actor.shapes.push_back(box);
        return scene->CreateActor(actor);
    }

    RecordingOutput output;
    PhysicsKit::Sdk* sdk = nullptr;
    PhysicsKit::Scene* scene = nullptr;
};
