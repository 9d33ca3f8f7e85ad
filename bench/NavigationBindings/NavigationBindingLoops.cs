// Managed loops over NavMeshAgent.SetDestination, on an agent the benchmark placed on its mesh.
using NorvoEngine;

namespace NorvoBench
{
    public static class NavigationBindingLoops
    {
        public static NavMeshAgent MakeAgent()
        {
            var go = new GameObject("Agent");
            go.transform.position = new Vector3(2, 0, 2);
            return go.AddComponent<NavMeshAgent>();
        }

        // Two points of the same cell in turn: each call snaps and retargets without a search.
        public static int SetDestinations(NavMeshAgent agent, int count)
        {
            int accepted = 0;
            var a = new Vector3(6.2f, 0, 6.2f);
            var b = new Vector3(6.7f, 0, 6.6f);
            for (int i = 0; i < count; ++i)
                if (agent.SetDestination((i & 1) == 0 ? a : b))
                    ++accepted;
            return accepted;
        }
    }
}
