#pragma once
// What the agents' frame steps read and write of every agent each frame, one record per agent, and the
// navigation manager's array of them in the order of its agent list. A registered agent's record lives
// in the manager's array, so that the steps walk one dense array beside the crowd's members instead of
// 500 components spread over the heap; an agent outside the list keeps its record itself. The agent
// reaches its record through a pointer that the array keeps pointing at the right slot whenever its
// storage moves (an agent joining may grow it, one leaving moves the last record into its hole).
//
//   records.Add(agent);    // with the manager's list: the agent's record moves into slot n
//   records.Remove(index); // its record goes back into the agent; the last slot takes the hole
//
// Main thread only, as the manager's lists.
#include <cstdint>
#include <limits>

#include "Runtime/Navigation/NavigationArray.h"
#include "Runtime/Navigation/TileMesh/NavStatus.h"

class NavMeshAgent;
class Transform;
namespace Norvo
{
class GameObject;
}

struct AgentStepRecord
{
    // The transform of the game object the agent sat on when it joined the crowd, and that object; both
    // null outside the crowd (see NavMeshAgent::TransformForStep).
    Transform* transform = nullptr;
    Norvo::GameObject* transformOwner = nullptr;
    int handle = -1; // the crowd member; -1 outside the crowd
    PolyRef destinationPolygon = ~PolyRef(0);
    float cachedHeading = std::numeric_limits<float>::infinity(); // radians; +inf: read from the transform
    // The heading the rotation's half-angle sine and cosine were last computed for (NaN: none yet).
    float rotationHeading = std::numeric_limits<float>::quiet_NaN();
    float halfSine = 0.0f;
    float halfCosine = 1.0f;
    // Copies of the agent's serialized settings that the steps read (NavMeshAgent::CopySettingsToStep).
    float stoppingDistance = 0.0f;
    float angularSpeed = 120.0f; // degrees a second
    float baseOffset = 0.0f;
    uint8_t status = 0; // NavMeshAgent::StatusBits
    bool autoRepath = true;
    // The agent's slot in the frame's heading batch (-1: none), from the batch's inputs to step B.
    int headingSlot = -1;
};

class AgentStepRecords
{
  public:
    AgentStepRecords() = default;
    AgentStepRecords(const AgentStepRecords&) = delete;
    AgentStepRecords& operator=(const AgentStepRecords&) = delete;
    // Every agent still held gets its record back.
    ~AgentStepRecords();

    // The agent's record moves to the end (the slot the manager's list gives it).
    void Add(NavMeshAgent& agent);
    // The record of slot index goes back into its agent and the last record moves into the hole, as the
    // manager's list does with its agents.
    void Remove(int index);

    size_t size() const { return m_Records.size(); }
    AgentStepRecord& operator[](size_t i) { return m_Records[i]; }

  private:
    // Points each agent at its slot again after the storage moved.
    void Rebind();

    NavigationArray<AgentStepRecord> m_Records;
    NavigationArray<NavMeshAgent*> m_Agents; // the agent of each slot
};
