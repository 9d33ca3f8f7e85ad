using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;

namespace World
{
    // A room's thing moved on a tap (a basket hauled up a wall and let down again): its tween mover goes to
    // each stop in turn, the next move starting once the last has ended. The stops are objects of the room,
    // so the moves follow the room wherever it stands. Never done: the thing can be moved on every visit.
    public class TweenMoveEvent : WorldEvent
    {
        public TweenMover mover;
        public List<Transform> stops = new List<Transform>();
        // Seconds of game time each move takes.
        public float duration = 1.5f;

        public override bool IsDone() { return false; }

        public override IEnumerator Run()
        {
            if (!mover)
            {
                Debug.LogError("TweenMoveEvent " + name + ": nothing to move");
                yield break;
            }
            foreach (Transform stop in stops)
            {
                if (!stop)
                    continue;
                mover.MoveTo(new Vector2(stop.position.x, stop.position.y), duration);
                while (mover && mover.IsMoving())
                    yield return null;
            }
        }

        public override void Finish() {}
    }
}
