#pragma once
// Scenes with agents: floors of grid tiles, agents and off-mesh links on new game objects, and frames
// stepped through the navigation manager at a fixed delta.
#include "NavigationSceneFixture.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"

class AgentSceneTest : public NavigationSceneTest
{
  protected:
    // Square tiles of `cells` unit cells along x at the given tile columns (a missing column is a gap).
    NavMesh& Floor(std::vector<int> columns = {0}, int cells = 4)
    {
        std::vector<GridTileSpec> specs;
        for (int tx : columns)
        {
            GridTileSpec spec;
            spec.tx = tx;
            spec.cells = cells;
            spec.tileSize = static_cast<float>(cells);
            specs.push_back(spec);
        }
        return MakeAsset(TileSet(specs));
    }
    // Made inactive and placed before it joins, as a loaded agent would.
    NavMeshAgent& MakeAgent(const Vector3f& position)
    {
        Norvo::GameObject* go =
            Norvo::CreateGameObjectWithHideFlags("Agent", false, 0, "Transform", "NavMeshAgent", nullptr);
        TransformOf(*go).SetPosition(position);
        go->Activate();
        return *go->QueryComponent<NavMeshAgent>();
    }
    Transform& MakePoint(const Vector3f& position)
    {
        Norvo::GameObject* go = Norvo::CreateGameObject("Point", "Transform", nullptr);
        TransformOf(*go).SetPosition(position);
        return TransformOf(*go);
    }
    // A run-time link between two new points, placed at once.
    OffMeshLink& MakeLink(const Vector3f& start, const Vector3f& end)
    {
        Norvo::GameObject* go = Norvo::CreateGameObject("Link", "Transform", "OffMeshLink", nullptr);
        OffMeshLink& link = *go->QueryComponent<OffMeshLink>();
        link.SetStartTransform(&MakePoint(start));
        link.SetEndTransform(&MakePoint(end));
        link.UpdatePositions();
        return link;
    }
    static Transform& TransformOf(Norvo::GameObject& go) { return *static_cast<Transform*>(go.GetTransform()); }
    static Transform& TransformOf(Norvo::Component& c) { return TransformOf(*c.GetGameObject()); }
    static dtAgentCrowd& Crowd() { return *GetNavMeshManager()->GetCrowd(); }
    static const dtCrowdMember& Member(const NavMeshAgent& a) { return Crowd().GetMember(a.GetCrowdHandle()); }
    void Frames(int n, float dt = 0.1f)
    {
        for (int i = 0; i < n; ++i)
        {
            StepFrame(dt);
            GetNavMeshManager()->Update();
        }
    }
};
