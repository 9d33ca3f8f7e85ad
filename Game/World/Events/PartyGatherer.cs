using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;

namespace World
{
    // Gathers the party around its leader or a point in story scenes: the members after the leader stand
    // at offsets (world units, one per member, mirrored by the way the party faces). PartyFormation is the
    // one table of where they stand around a spot the leader walks to; the healing spot reads it.
    public class PartyGatherer : MonoBehaviour
    {
        const int kLeastOffsets = 3;

        public static readonly List<Vector3> PartyFormation = new List<Vector3> {
            new Vector3(-40f, 30f, 0f), new Vector3(40f, 31f, 0f), new Vector3(0f, 60f, 0f),
        };

        public List<Vector3> offsets = new List<Vector3>();

        void Awake()
        {
            if (offsets.Count == 0)
                offsets.Add(Vector3.zero);
            while (offsets.Count < kLeastOffsets)
                offsets.Add(offsets[offsets.Count - 1]);
        }

        // Left mirrors the offsets in x, up mirrors them in y.
        public static Vector3 ScaleFor(Direction d)
        {
            return new Vector3(d == Direction.Left ? -1f : 1f, d == Direction.Up ? -1f : 1f, 1f);
        }

        static Direction FacingOf(MovementControls mover)
        {
            return mover && mover.facing ? mover.facing.direction : Direction.None;
        }

        Vector3 OffsetFor(int member, Vector3 scale)
        {
            Vector3 offset = offsets[Mathf.Min(member - 1, offsets.Count - 1)];
            return Vector3.Scale(offset, scale);
        }

        public IEnumerator GatherAround(List<MovementControls> movers)
        {
            if (movers == null || movers.Count == 0 || !movers[0])
                yield break;
            Vector3 at = movers[0].transform.position;
            Direction d = FacingOf(movers[0]);
            Vector3 scale = ScaleFor(d);
            var group = new CoroutineGroup();
            for (int i = 1; i < movers.Count; i++)
                if (movers[i])
                    group.AddAndStart(movers[i].MoveToAndFace(at + OffsetFor(i, scale), d), true, this);
            yield return StartCoroutine(group.WaitAll());
        }

        public IEnumerator GatherAround(List<BattleCharacter> characters)
        {
            yield return StartCoroutine(GatherAround(MoversOf(characters)));
        }

        public IEnumerator GatherAt(List<MovementControls> movers, Direction direction, Vector3 position)
        {
            if (movers == null || movers.Count == 0 || !movers[0])
                yield break;
            Direction d = direction != Direction.None ? direction : FacingOf(movers[0]);
            Vector3 scale = ScaleFor(d);
            var group = new CoroutineGroup();
            group.AddAndStart(movers[0].MoveToAndFace(position, d), true, this);
            for (int i = 1; i < movers.Count; i++)
                if (movers[i])
                    group.AddAndStart(movers[i].MoveToAndFace(position + OffsetFor(i, scale), d), true, this);
            yield return StartCoroutine(group.WaitAll());
        }

        public IEnumerator GatherAt(List<BattleCharacter> characters, Direction direction, Vector3 position)
        {
            yield return StartCoroutine(GatherAt(MoversOf(characters), direction, position));
        }

        static List<MovementControls> MoversOf(List<BattleCharacter> characters)
        {
            var movers = new List<MovementControls>();
            if (characters != null)
                foreach (BattleCharacter character in characters)
                    movers.Add(character ? character.movement : null);
            return movers;
        }
    }
}
