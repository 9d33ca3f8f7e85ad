using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // Rooms and room events made in code on a fresh installation with a current level.
    public class RoomFixture : WorldSaveFixture
    {
        // A room event that says what was called, in order, into a shared log; its Run waits the given
        // number of frames. With completes false its Complete skips the base, like a lost battle.
        protected class ScriptedEvent : RoomEvent
        {
            public List<string> log;
            public int runFrames;
            public bool completes = true;
            public bool roomAndControllerSetInPrepare;

            public override void Init(Battle.ExplorationManager manager, Room owner)
            {
                base.Init(manager, owner);
                log.Add(name + " init");
            }

            public override void Prepare()
            {
                roomAndControllerSetInPrepare = initialized && room;
                log.Add(name + " prepare");
            }

            public override IEnumerator Run()
            {
                log.Add(name + " run");
                for (int i = 0; i < runFrames; i++)
                    yield return null;
            }

            public override void Complete()
            {
                log.Add(name + " complete");
                if (completes)
                    base.Complete();
            }
        }

        protected readonly List<string> log = new List<string>();

        protected Room MakeRoom(string name, int index = 0)
        {
            Room room = Make(name).AddComponent<Room>();
            room.data.index = index;
            return room;
        }

        protected RoomWaypoint MakeWaypoint(Room room, string name)
        {
            return Make(name, room.transform).AddComponent<RoomWaypoint>();
        }

        // Woken after its id and flags are set, as a stored event is.
        protected ScriptedEvent AddEvent(Room room, string name, string id = "", bool saveWhenDone = false,
                                         bool repeatable = false)
        {
            GameObject holder = Make(name, room.transform);
            holder.SetActive(false);
            ScriptedEvent roomEvent = holder.AddComponent<ScriptedEvent>();
            roomEvent.log = log;
            roomEvent.eventId = id;
            roomEvent.saveWhenDone = saveWhenDone;
            roomEvent.repeatable = repeatable;
            holder.SetActive(true);
            room.events.Add(roomEvent);
            return roomEvent;
        }

        // One arrival: Enter, then the event routine stepped to its end (at most the given steps).
        protected static void Visit(Room room, int maxSteps = 100)
        {
            room.Enter();
            IEnumerator run = room.RunEvents();
            for (int i = 0; i < maxSteps && run.MoveNext(); i++) {}
        }
    }
}
