using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A room of the level's grid: its neighbours, waypoints and closed exits (data), the events that play
    // when the party comes in, the sprites that cover it until then and the sortables that are depth
    // sorted while it is active. The exploration manager calls Enter on arrival and starts RunEvents on
    // its own object right after; the room raises Cleared and records the visit when they are through.
    public partial class Room : MonoBehaviour
    {
        public const string kFirstVisitSoundPrefix = "RoomFirstVisit";
        // The colour property the cover fades drive.
        public const string kCoverColorProperty = "color";
        const float kCoverFadeSeconds = 0.5f;
        const float kCoverHideDelay = 0.1f;
        const float kCoverRestoreDelay = 1.0f;
        const string kNullSortableWarning = "Room: a missing sortable was taken out of the list of ";
        const string kNullCoverWarning = "Room: a missing cover sprite was taken out of the list of ";

        public RoomData data = new RoomData();
        public RoomMap map;
        public List<RoomEvent> events = new List<RoomEvent>();
        public List<Sortable> sortables = new List<Sortable>();
        public List<sp2dBaseSprite> coverSprites = new List<sp2dBaseSprite>();
        public ExplorationManager controller;
        public DepthSorter sorter;
        public float roomWidth = 568.0f; // world units
        public float roomHeight = 384.0f;
        public bool hasCover;
        // Completed event runs while the program runs; 0 until the first one ends.
        public int clearCount;
        readonly object clearedLock = new object();
        readonly Dictionary<sp2dBaseSprite, CoverFade> coverFades =
            new Dictionary<sp2dBaseSprite, CoverFade>(EngineObjectIdentity<sp2dBaseSprite>.Instance);
        Action cleared;
        bool initialised;
        bool live;     // between enable and disable
        bool inSorter; // the sortables are in the sorter's list

        public event Action Cleared
        {
            add
            {
                lock (clearedLock)
                    cleared += value;
            }
            remove
            {
                lock (clearedLock)
                    cleared -= value;
            }
        }

        void Awake() { Initialise(); }

        void Initialise()
        {
            if (initialised)
                return;
            initialised = true;
            FindMap();
            for (int i = sortables.Count - 1; i >= 0; i--)
                if (!sortables[i])
                {
                    Debug.LogWarning(kNullSortableWarning + name);
                    sortables.RemoveAt(i);
                }
            for (int i = coverSprites.Count - 1; i >= 0; i--)
                if (!coverSprites[i])
                {
                    Debug.LogWarning(kNullCoverWarning + name);
                    coverSprites.RemoveAt(i);
                }
        }

        // The level has one exploration manager; its object carries the room map. Either may wake after
        // the room, so the lookups are repeated until they succeed; an active room found late hands its
        // sortables over then.
        void FindMap()
        {
            if (!controller)
                controller = ExplorationManager.Instance;
            if (!map && controller)
                map = controller.GetComponent<RoomMap>();
            if (sorter == null && map)
                sorter = map.GetSorter();
            if (sorter != null && live && !inSorter)
                AttachSortables();
        }

        void OnEnable()
        {
            Initialise();
            live = true;
            FindMap();
        }

        void OnDisable()
        {
            live = false;
            if (sorter == null || !inSorter)
                return;
            inSorter = false;
            List<Sortable> sorted = sorter.GetSortables();
            foreach (Sortable sortable in sortables)
                sorted.Remove(sortable);
        }

        void AttachSortables()
        {
            inSorter = true;
            List<Sortable> sorted = sorter.GetSortables();
            foreach (Sortable sortable in sortables)
                sorted.Add(sortable);
        }

        public void RemoveSortable(Sortable sortable)
        {
            if (!sortable)
                return;
            sortables.Remove(sortable);
            if (sorter != null)
                sorter.GetSortables().Remove(sortable);
        }

        public void AddSortable(Sortable sortable)
        {
            if (!sortable || sortables.Contains(sortable))
                return;
            sortables.Add(sortable);
            FindMap();
            if (sortable.gameObject.activeSelf && inSorter)
                sorter.GetSortables().Add(sortable);
        }

        // Prepares every unfinished event (Init first, so Prepare may rely on the controller and the room),
        // uncovers the room and greets a room that was never completed with its first-visit sound.
        public void Enter()
        {
            Initialise();
            FindMap();
            foreach (RoomEvent roomEvent in events)
                if (roomEvent && !roomEvent.IsDone())
                {
                    roomEvent.Init(controller, this);
                    roomEvent.Prepare();
                }
            if (hasCover)
                FadeCover(0f, kCoverHideDelay);
            SoundManager sounds = SoundManager.GetInstance();
            if (clearCount == 0 && sounds)
                sounds.PlayClipByName(kFirstVisitSoundPrefix + NorvoEngine.Random.Range(1, 4), 1.0f, false, 0f, 128,
                                      SoundManager.EffectsGroup);
        }

        public IEnumerator RunEvents() { return EventRoutine(); }

        // Yields only while an event or a level-up presentation runs; a room without unfinished events
        // clears in its first step.
        IEnumerator EventRoutine()
        {
            int count = events.Count;
            for (int i = 0; i < count && i < events.Count; i++)
            {
                RoomEvent roomEvent = events[i];
                if (!roomEvent || roomEvent.IsDone())
                    continue;
                IEnumerator run = roomEvent.Run();
                while (run != null && run.MoveNext())
                    yield return run.Current;
                // Level-ups the event earned are presented before it completes.
                IEnumerator rewards = controller ? controller.ShowLevelUpRewards(false) : null;
                while (rewards != null && rewards.MoveNext())
                    yield return rewards.Current;
                roomEvent.Complete();
            }
            Action handlers;
            lock (clearedLock)
                handlers = cleared;
            if (handlers != null)
                handlers();
            GameProgress.GetInstance().MarkRoomVisited(data.index, hasCover, true);
            clearCount++;
        }

        public void RestoreCover()
        {
            if (hasCover)
                FadeCover(1f, kCoverRestoreDelay);
        }

        void FadeCover(float alpha, float delay)
        {
            foreach (sp2dBaseSprite cover in coverSprites)
            {
                if (!cover)
                    continue;
                CoverFade fade;
                if (!coverFades.TryGetValue(cover, out fade))
                    coverFades[cover] = fade = new CoverFade {cover = cover};
                Lerpwork.Kill(fade);
                Color c = cover.GetColor();
                Lerpwork.To(fade, kCoverFadeSeconds, new LerpworkParams()
                                                         .Prop(kCoverColorProperty, new Color(c.r, c.g, c.b, alpha))
                                                         .Ease((EaseKind)0)
                                                         .Delay(delay));
            }
        }

        // What a cover's fades drive: its colour through the sprite's setter, so the mesh follows.
        class CoverFade
        {
            public sp2dBaseSprite cover;

            public Color color
            {
                get { return cover ? cover.GetColor() : Color.clear; }
                set
                {
                    if (cover)
                        cover.SetColor(value);
                }
            }
        }

        public bool HasUnfinishedEvents()
        {
            foreach (RoomEvent roomEvent in events)
                if (roomEvent && !roomEvent.IsDone())
                    return true;
            return false;
        }

        public int GetClearCount() { return clearCount; }
    }
}
