using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // Gathers the party around a point in story scenes. PartyFormation is the one table of where the
    // members after the leader stand around a spot the leader walks to (world units, one entry per
    // member); the healing spot reads it as well.
    public class PartyGatherer : MonoBehaviour
    {
        public static readonly List<Vector3> PartyFormation = new List<Vector3> {
            new Vector3(-40f, 30f, 0f), new Vector3(40f, 31f, 0f), new Vector3(0f, 60f, 0f),
        };
    }
}
