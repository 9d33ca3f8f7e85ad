// The agent's questions to the scene's mesh with its own filter, and its operations on the off-mesh link
// it crosses or will cross next.
#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Navigation/AgentCrowdAccess.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/OffMeshLinkData.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/TileDynamicLinks.h"
#include "Runtime/Navigation/TileMesh/TileFormat.h"
#include "Runtime/Objects/Core/Object.h"

namespace
{
// Upper bound on the corners SamplePathPosition walks; a member with fewer corners stops at its
// own cornerCount.
const int kMaxSampledCorners = 4;

// Null covers both a scene without settings and settings without an asset, so callers test one
// pointer.
NavMesh* SceneAsset()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings ? settings->GetNavMeshAsset() : nullptr;
}

// A scene query from the member's corridor position with its filter; without a mesh the hit is invalidated.
template <class Query> bool QueryFromCorridor(int handle, NavMeshHit& hit, Query query)
{
    NavMesh* asset = SceneAsset();
    if (!asset)
    {
        // The query is not run in this case, so the hit is overwritten here; otherwise the caller
        // would read whatever it held before.
        InvalidateNavMeshHit(hit);
        return false;
    }
    // The handle must be a current crowd member's: the callers run Guard first, and nothing is
    // checked again here.
    dtAgentCrowd* crowd = AgentCrowd();
    return query(*asset, CrowdVector(crowd->GetMember(handle).corridor.position()), crowd->GetFilter(handle));
}

// One NaN or infinite component is enough to refuse the target.
bool IsFiniteTarget(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Run-time connections have no polygon of their own; stored ones are polygons of the connection type.
bool IsOffMeshConnection(const dtNavMesh& mesh, PolyRef ref)
{
    // Both pointers are read only when resolveRef succeeds, and then the polygon type alone
    // decides; the run-time lookup is for references that do not resolve.
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    if (NavSucceeded(mesh.resolveRef(ref, &tile, &poly)))
        return poly->type() == kPolyTypeOffMeshConnection;
    return mesh.getRunTimeOffMeshConnection(ref) != nullptr;
}

// Fills everything but the two end positions, which the callers take from different sources. On
// failure data is left as it was.
bool FillLinkInfo(const dtNavMesh& mesh, PolyRef ref, OffMeshLinkData& data)
{
    uint32_t userId = 0;
    uint16_t linkType = 0;
    bool active = false;
    if (!mesh.getOffMeshConnectionInfo(ref, &userId, &linkType, &active))
        return false;
    data.valid = 1;
    data.activated = active ? 1 : 0;
    // The mesh stores the id unsigned while instance ids are signed, so 0xFFFFFFFE comes back as
    // -2.
    data.instanceID = static_cast<int32_t>(userId);
    data.linkType = linkType;
    return true;
}
} // namespace

int NavMeshAgent::CalculatePolygonPath(const Vector3f& target, NavMeshPath& path)
{
    if (!Guard("CalculatePolygonPath"))
        return 0;
    NavMesh* asset = SceneAsset();
    // Like a failed guard, a non-finite target or a missing mesh answers 0 and leaves path
    // untouched.
    if (!IsFiniteTarget(target) || !asset)
        return 0;
    dtAgentCrowd* crowd = AgentCrowd();
    const Vector3f source = CrowdVector(crowd->GetMember(m_Step->handle).corridor.position());
    return asset->CalculatePolygonPath(path, source, target, crowd->GetFilter(m_Step->handle));
}

bool NavMeshAgent::Raycast(const Vector3f& target, NavMeshHit& hit)
{
    if (!Guard("Raycast"))
        return false;
    // The same hit goes in twice: as the argument, to be invalidated without a mesh, and captured
    // by the lambda, to be filled by the ray.
    return QueryFromCorridor(m_Step->handle, hit,
                             [&](NavMesh& asset, const Vector3f& from, const dtQueryFilter& filter)
                             { return asset.Raycast(hit, from, target, filter); });
}

bool NavMeshAgent::DistanceToEdge(NavMeshHit& hit)
{
    if (!Guard("DistanceToEdge"))
        return false;
    return QueryFromCorridor(m_Step->handle, hit,
                             [&](NavMesh& asset, const Vector3f& from, const dtQueryFilter& filter)
                             { return asset.DistanceToEdge(hit, from, filter); });
}

bool NavMeshAgent::SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit)
{
    if (!Guard("SamplePathPosition"))
        return false;
    dtAgentCrowd* crowd = AgentCrowd();
    const dtCrowdMember& m = crowd->GetMember(m_Step->handle);
    // A copy, so narrowing the mask below lasts for this call and the member's own filter keeps
    // its areas. An areaMask of -1 has every bit set and narrows nothing.
    dtQueryFilter filter = crowd->GetFilter(m_Step->handle);
    filter.includeMask &= static_cast<uint32_t>(areaMask);
    Vector3f start = CrowdVector(m.corridor.position());

    // The current polygon is the connection while a link is crossed, else the corridor's first.
    const PolyRef linkRef = crowd->GetLinkTraversal(m_Step->handle).linkRef;
    const PolyRef current = m.state == kMemberCrossing && linkRef ? linkRef : m.corridor.firstPoly();
    const dtNavMeshQuery* query = crowd->query();
    const dtNavMesh* mesh = GetNavMeshManager()->GetNavMesh();
    uint32_t currentMask = query->polygonFlags(current);
    // For a run-time connection the flags just read are replaced by its own area mask, or by 0
    // when it has no link (firstLink is -1).
    if (const DynamicOffMeshConnection* con = mesh ? mesh->getRunTimeOffMeshConnection(current) : nullptr)
        currentMask = con->firstLink != -1 ? con->areaMask : 0;

    // Written as a negated comparison so that a NaN distance also ends here, along with zero and
    // negative ones.
    if (m.cornerCount == 0 || !(maxDistance > 0.0f))
    {
        hit.position = CrowdVector(m.position);
        hit.normal = Vector3f(0, 0, 0);
        hit.distance = 0.0f;
        hit.mask = static_cast<int32_t>(currentMask);
        hit.hit = 0;
        return false;
    }
    // Tested with the narrowed filter: standing on an excluded area counts as blocked at distance
    // 0, before any ray is cast.
    if (!query->passesFilter(current, &filter))
    {
        hit.position = start;
        hit.normal = Vector3f(0, 0, 0);
        hit.distance = 0.0f;
        hit.mask = static_cast<int32_t>(currentMask);
        hit.hit = 1;
        return true;
    }
    NavMesh* asset = SceneAsset();
    if (!asset)
    {
        InvalidateNavMeshHit(hit);
        return false;
    }
    // Length of the segments already passed. With maxDistance 5 and segments of 3 and 4, the first
    // leaves travelled at 3; the second has 2 remaining, so its ray ends halfway (2 / 4) and the
    // reported distance is 5.
    float travelled = 0.0f;
    const int corners = std::min(m.cornerCount, kMaxSampledCorners);
    for (int i = 0; i < corners; ++i)
    {
        const Vector3f corner = CrowdVector(m.cornerPoints + 3 * i);
        const float remaining = maxDistance - travelled;
        const Vector3f d = corner - start;
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // The division below runs only when last is true, so a zero-length segment with distance
        // still remaining never divides by zero.
        const bool last = len >= remaining;
        const Vector3f end = last ? start + d * (remaining / len) : corner;
        const bool blocked = asset->Raycast(hit, start, end, filter);
        if (blocked)
        {
            // The ray's distance counts from this segment's start, so the earlier segments are
            // added: 3 travelled and a hit at 1 give 4.
            hit.distance = travelled + hit.distance;
            return true;
        }
        if (last)
        {
            hit.distance = maxDistance;
            return false;
        }
        travelled += len;
        start = end;
    }
    // False here means that no ray was blocked up to the last corner walked, even if maxDistance
    // reaches further.
    return false;
}

void NavMeshAgent::SetLayerCost(unsigned layer, float cost)
{
    if (!Guard("SetLayerCost"))
        return;
    // The index is unsigned, so a negative value passed by a caller wraps to a huge one and fails
    // this same test.
    if (layer >= static_cast<unsigned>(kNavAreaCount))
    {
        NORVO_ERROR("Index out of bounds");
        return;
    }
    AgentCrowd()->SetAreaCost(m_Step->handle, static_cast<int>(layer), cost);
}

float NavMeshAgent::GetLayerCost(unsigned layer)
{
    if (!Guard("GetLayerCost"))
        return 0.0f;
    if (layer >= static_cast<unsigned>(kNavAreaCount))
    {
        NORVO_ERROR("Index out of bounds");
        return 0.0f;
    }
    return AgentCrowd()->GetFilter(m_Step->handle).areaCost[layer];
}

bool NavMeshAgent::IsOnOffMeshLink() const
{
    // Membership is tested first because the handle is -1 outside the crowd. There is no Guard, so
    // asking logs nothing.
    return InCrowd() && AgentCrowd()->GetMember(m_Step->handle).state == kMemberCrossing;
}

void NavMeshAgent::CompleteOffMeshLink()
{
    if (!Guard("CompleteOffMeshLink"))
        return;
    AgentCrowd()->FinishLinkTraversal(m_Step->handle);
}

// Switching off remembers the link's id and switching on consumes it: off with user id 42 saves
// 42, the next on takes 42 and clears the field, and a further on finds 0 and goes through the
// settings.
void NavMeshAgent::ActivateCurrentOffMeshLink(bool activated)
{
    if (!IsOnOffMeshLink())
        return;
    const PolyRef linkRef = AgentCrowd()->GetLinkTraversal(m_Step->handle).linkRef;
    int id = 0;
    if (activated)
    {
        id = m_SavedLinkInstanceID;
        m_SavedLinkInstanceID = 0;
    }
    else
    {
        // Stays 0 without a mesh; 0 stands for no object, so the lookup below is skipped.
        uint32_t userId = 0;
        if (const dtNavMesh* mesh = GetNavMeshManager()->GetNavMesh())
            mesh->getOffMeshConnectionUserId(linkRef, &userId);
        id = static_cast<int>(userId);
        m_SavedLinkInstanceID = id;
    }
    Object* object = id != 0 ? Object::IDToPointer(id) : nullptr;
    // The id may name an object of another class, so the class is checked before the cast.
    if (object && Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kOffMeshLink))
    {
        static_cast<OffMeshLink*>(object)->SetActivated(activated);
        return;
    }
    // Reached when no link object answers to the id; the connection is then switched by its
    // polygon reference.
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshConnectionActive(linkRef, activated);
}

bool NavMeshAgent::GetCurrentOffMeshLinkData(OffMeshLinkData& data) const
{
    // Reset before the first return, so a false answer leaves default data rather than an earlier
    // link's.
    data = OffMeshLinkData();
    if (!IsOnOffMeshLink())
        return false;
    const dtLinkTraversal& traversal = AgentCrowd()->GetLinkTraversal(m_Step->handle);
    const dtNavMesh* mesh = GetNavMeshManager()->GetNavMesh();
    if (!mesh || !FillLinkInfo(*mesh, traversal.linkRef, data))
        return false;
    // The ends come from the traversal in progress, whereas GetNextOffMeshLinkData has to ask the
    // mesh for them.
    data.startPosition = CrowdVector(traversal.linkStart);
    data.endPosition = CrowdVector(traversal.linkEnd);
    return true;
}

bool NavMeshAgent::GetNextOffMeshLinkData(OffMeshLinkData& data) const
{
    data = OffMeshLinkData();
    if (!InCrowd())
        return false;
    const dtPolyCorridor& corridor = AgentCrowd()->GetMember(m_Step->handle).corridor;
    const dtNavMesh* mesh = GetNavMeshManager()->GetNavMesh();
    if (!mesh || !corridor.isValid() || corridor.pathCount() < 2)
        return false;
    // The scan starts at the second polygon: the first is the one the agent stands on.
    for (int i = 1; i < corridor.pathCount(); ++i)
    {
        const PolyRef ref = corridor.path()[i];
        if (!IsOffMeshConnection(*mesh, ref))
            continue;
        float start[3], end[3];
        // The ends are asked for from the polygon before the connection: in a path A, B, L with L
        // the link, i is 2 and the pair is B, L.
        if (!FillLinkInfo(*mesh, ref, data) ||
            NavFailed(mesh->offMeshConnectionEnds(corridor.path()[i - 1], ref, start, end)))
        {
            // FillLinkInfo may already have set valid when the ends fail, so the data is cleared
            // again.
            data = OffMeshLinkData();
            return false;
        }
        data.startPosition = CrowdVector(start);
        data.endPosition = CrowdVector(end);
        return true;
    }
    return false;
}
