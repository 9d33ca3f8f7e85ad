#pragma once
// The kit report objects the physics manager installs on the main scene: they only record into the
// manager's queues (PhysicsEventRecords.h), on the thread that fetches results (the main thread), and
// the manager sends the messages after the step. The manager owns them; the scene only points at them.
#include <memory>

#include "Platform/PhysicsKit/KitCallbacks.h"

struct PhysicsEventQueues;

namespace PhysicsKit
{
class Scene;
}

class TriggerMessage : public PhysicsKit::TriggerReport
{
  public:
    explicit TriggerMessage(PhysicsEventQueues& queues) : m_Queues(queues) {}
    void OnTrigger(PhysicsKit::Shape& triggerShape, PhysicsKit::Shape& otherShape, uint32_t status) override;

  private:
    PhysicsEventQueues& m_Queues;
};

class ContactMessage : public PhysicsKit::ContactReport
{
  public:
    explicit ContactMessage(PhysicsEventQueues& queues) : m_Queues(queues) {}
    void OnContactNotify(const PhysicsKit::ContactPair& pair, uint32_t events) override;

  private:
    PhysicsEventQueues& m_Queues;
};

// Answers only joint breaks.
class BrokenJointMessage : public PhysicsKit::UserNotify
{
  public:
    explicit BrokenJointMessage(PhysicsEventQueues& queues) : m_Queues(queues) {}
    bool OnJointBreak(float breakingImpulse, void* jointUserData) override;

  private:
    PhysicsEventQueues& m_Queues;
};

class EventReports
{
  public:
    explicit EventReports(PhysicsEventQueues& queues) : m_Queues(queues) {}
    ~EventReports();

    // Detaches first, then installs a fresh trigger report, contact report and notify object.
    void Attach(PhysicsKit::Scene& scene);
    // Clears the scene's slots that still hold ours and deletes them; a null scene (already released)
    // only deletes. The destructor detaches from the current main scene.
    void Detach(PhysicsKit::Scene* scene);

  private:
    PhysicsEventQueues& m_Queues;
    std::unique_ptr<TriggerMessage> m_Trigger;
    std::unique_ptr<ContactMessage> m_Contact;
    std::unique_ptr<BrokenJointMessage> m_Notify;
};
