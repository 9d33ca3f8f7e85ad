#pragma once
// Interfaces the kit calls back through. The allocator and the output stream are given to the SDK at
// creation and must outlive it; reports are set per scene and are called on the thread that calls
// Scene::FetchResults, during that call.
#include <cstddef>
#include <cstdint>

#include "Platform/PhysicsKit/KitTypes.h"

namespace PhysicsKit
{
class Actor;
class Shape;

class UserAllocator
{
  public:
    virtual ~UserAllocator() {}
    // 16-byte aligned blocks; any thread.
    virtual void* Allocate(size_t size) = 0;
    virtual void* Reallocate(void* memory, size_t size) = 0;
    virtual void Free(void* memory) = 0;
};

// Error codes of OutputStream::ReportError.
enum ErrorCode
{
    kErrorInvalidParameter = 1,
    kErrorInvalidOperation = 2,
    kErrorOutOfMemory = 3,
    kErrorInternal = 4,
    kErrorDebugInfo = 206, // chatter the kit emits while working normally
};

class OutputStream
{
  public:
    virtual ~OutputStream() {}
    virtual void ReportError(int code, const char* message, const char* file, int line) = 0;
    // Answer 0 to continue.
    virtual int ReportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void Print(const char* message) = 0;
};

// A byte stream the cooker writes and mesh creation reads.
class Stream
{
  public:
    virtual ~Stream() {}
    // Copies n bytes into destination and answers true; a short stream copies nothing, leaves
    // destination as it was and answers false.
    virtual bool ReadBuffer(void* destination, uint32_t n) = 0;
    virtual void StoreBuffer(const void* source, uint32_t n) = 0;
};

class TriggerReport
{
  public:
    virtual ~TriggerReport() {}
    // status is one of kTriggerOnEnter, kTriggerOnStay, kTriggerOnLeave.
    virtual void OnTrigger(Shape& triggerShape, Shape& otherShape, uint32_t status) = 0;
};

struct ContactPoint
{
    Vector3f point;
    Vector3f normal;      // from the second actor towards the first
    float separation = 0; // negative while penetrating
    Shape* shapes[2] = {nullptr, nullptr};
};

struct ContactPair
{
    Actor* actors[2] = {nullptr, nullptr};
    const ContactPoint* points = nullptr;
    int pointCount = 0;
    Vector3f sumNormalForce; // impulse over the step divided by the step, newtons
};

class ContactReport
{
  public:
    virtual ~ContactReport() {}
    // events: the kNotifyOn... flags of this step that the pair's actor groups ask for.
    virtual void OnContactNotify(const ContactPair& pair, uint32_t events) = 0;
};

// Notifications of a scene besides touches; called during Scene::FetchResults.
class UserNotify
{
  public:
    virtual ~UserNotify() {}
    // A joint broke carrying breakingImpulse (its impulse over the sub-step divided by the sub-step,
    // newtons); answer true to let the kit release it right after the call.
    virtual bool OnJointBreak(float breakingImpulse, void* jointUserData) = 0;
};
} // namespace PhysicsKit
