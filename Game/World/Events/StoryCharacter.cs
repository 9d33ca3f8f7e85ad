using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;

namespace World
{
    // A character standing in a room whose own sequence plays the room events it holds, in order, each
    // once (a stranger who speaks, then joins the party): a tap sequence trigger runs it. The events keep
    // their done marks in the level's record; the character is done when all of them are, and its look
    // is hidden from then on. A tap while the world is busy (a battle, another event, a walk between
    // rooms) plays nothing and leaves the character to be tapped again. A character its room's own
    // event plays (a RoomCharacterEvent naming it) plays while that room's arrival holds the world's input.
    public class StoryCharacter : WorldObject
    {
        public List<RoomEvent> events = new List<RoomEvent>();
        public GameObject look;

        void Start()
        {
            if (IsDone() && look)
                look.SetActive(false);
        }

        public override bool IsDone()
        {
            foreach (RoomEvent storyEvent in events)
                if (storyEvent && !storyEvent.IsDone())
                    return false;
            return true;
        }

        // The room's arrival runs its events under a block of its own, so the world is never free then.
        bool PlayedByRoom(ExplorationManager manager, Room room)
        {
            if (!room || manager.GetBlockCount(room) == 0)
                return false;
            foreach (RoomEvent roomEvent in room.events)
            {
                var played = roomEvent as RoomCharacterEvent;
                if (played && played.character == this && !played.IsDone())
                    return true;
            }
            return false;
        }

        public override IEnumerator RunSequence()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            Room room = GetComponentInParent<Room>();
            if (!manager || !manager.IsReady() || (!PlayedByRoom(manager, room) && !manager.IsFreeForTap()))
                yield break;
            manager.AddBlock(this);
            try
            {
                int count = events.Count;
                for (int i = 0; i < count && i < events.Count; i++)
                {
                    RoomEvent storyEvent = events[i];
                    if (!storyEvent || storyEvent.IsDone())
                        continue;
                    storyEvent.Init(manager, room);
                    storyEvent.Prepare();
                    IEnumerator run = storyEvent.Run();
                    while (run != null && run.MoveNext())
                        yield return run.Current;
                    IEnumerator rewards = manager.ShowLevelUpRewards(false);
                    while (rewards != null && rewards.MoveNext())
                        yield return rewards.Current;
                    storyEvent.Complete();
                }
            }
            finally
            {
                if (manager)
                    manager.RemoveBlock(this);
            }
            if (IsDone() && look)
                look.SetActive(false);
        }
    }
}
