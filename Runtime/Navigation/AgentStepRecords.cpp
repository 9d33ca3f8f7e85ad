/*
 * Moves step records between the agents and one dense array, keeping m_Records and m_Agents
 * parallel slot by slot. Each change also redirects the m_Step pointers it affects, because an old
 * one would point into freed or reused storage.
 */
#include "Runtime/Navigation/AgentStepRecords.h"

#include "Runtime/Navigation/NavMeshAgent.h"

AgentStepRecords::~AgentStepRecords()
{
    for (size_t i = 0; i < m_Agents.size(); ++i)
    {
        m_Agents[i]->m_OwnStep = m_Records[i];
        m_Agents[i]->m_Step = &m_Agents[i]->m_OwnStep;
    }
}

void AgentStepRecords::Add(NavMeshAgent& agent)
{
    const AgentStepRecord* before = m_Records.data();
    m_Records.push_back(*agent.m_Step);
    m_Agents.push_back(&agent);
    // A changed address means that the whole array moved, so all pointers are renewed; otherwise
    // only the new agent's is set.
    if (m_Records.data() != before)
        Rebind();
    else
        agent.m_Step = &m_Records.back();
}

void AgentStepRecords::Remove(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Records.size())
        return;
    const size_t slot = static_cast<size_t>(index);
    NavMeshAgent& leaving = *m_Agents[slot];
    // The leaving record must be copied out before the last one overwrites its slot.
    leaving.m_OwnStep = m_Records[slot];
    leaving.m_Step = &leaving.m_OwnStep;
    m_Records[slot] = m_Records.back();
    m_Agents[slot] = m_Agents.back();
    m_Records.pop_back();
    m_Agents.pop_back();
    // Of 3 records, removing slot 0 moves record 2 there and repoints its agent; removing slot 2
    // moves nothing, and the test fails as 2 < 2 is false.
    if (slot < m_Records.size())
        m_Agents[slot]->m_Step = &m_Records[slot];
}

void AgentStepRecords::Rebind()
{
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->m_Step = &m_Records[i];
}
