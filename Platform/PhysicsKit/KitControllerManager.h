#pragma once
// Creates and releases capsule controllers; releasing the manager releases every controller it made
// (and their actors). The allocator is the caller's and must outlive the manager. Main thread.
#include <memory>
#include <vector>

namespace PhysicsKit
{
class CapsuleController;
class Scene;
class UserAllocator;
struct CapsuleControllerDescription;

class ControllerManager
{
  public:
    explicit ControllerManager(UserAllocator* allocator) : m_Allocator(allocator) {}
    ~ControllerManager();
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    // Null for an invalid description.
    CapsuleController* CreateController(Scene& scene, const CapsuleControllerDescription& description);
    void ReleaseController(CapsuleController& controller);
    void PurgeControllers();
    int GetNbControllers() const { return static_cast<int>(m_Controllers.size()); }
    UserAllocator* GetAllocator() const { return m_Allocator; }

  private:
    UserAllocator* m_Allocator;
    std::vector<std::unique_ptr<CapsuleController>> m_Controllers;
};
} // namespace PhysicsKit
