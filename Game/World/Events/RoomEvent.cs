using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // One authored step of what happens in a room. On each arrival while it is not done its room calls
    // Init, then Prepare; the room's event routine then runs Run on the exploration manager's object and
    // calls Complete once Run and the level-up presentations after it are over. A done event never plays
    // again; with saveWhenDone its id is recorded in the level record, so that holds after a restart.
    public class RoomEvent : MonoBehaviour
    {
        // A freshly generated GUID in its standard text form; empty ids are never recorded.
        public string eventId = "";
        public ExplorationManager controller;
        public Room room;
        // Never done: plays on every completed visit of its room.
        public bool repeatable;
        public bool saveWhenDone;
        public bool initialized;
        public bool done;
        bool started;

        // Events that wake up for themselves override this and call it first.
        protected virtual void Awake() { Initialise(); }

        void Initialise()
        {
            if (started)
                return;
            started = true;
            room = GetComponentInParent<Room>();
            done = GameProgress.GetInstance().IsDoneEvent(eventId);
        }

        public virtual bool IsDone() { return done; }

        // An override that calls this only on success leaves the event to be prepared and run again.
        public virtual void Complete()
        {
            done = !repeatable;
            if (!repeatable && saveWhenDone)
                GameProgress.GetInstance().MarkDoneEvent(eventId, true);
        }

        public virtual IEnumerator Run() { yield break; }

        public virtual void Prepare() {}

        public virtual void Init(ExplorationManager manager, Room owner)
        {
            controller = manager;
            room = owner;
            initialized = true;
        }

        // Authoring: a set id is kept.
        public void EnsureId()
        {
            if (string.IsNullOrEmpty(eventId))
                eventId = Guid.NewGuid().ToString();
        }

        public bool IsInitialized() { return initialized; }

        // While an event plays the members after the leader stop following; the leader is never touched.
        protected static void SuspendFollowers(List<PlayerCharacter> party) { SetFollowing(party, false, false); }

        // Lets the members after the leader follow again, first stopping their walks when stopMoving.
        protected static void ResumeFollowers(List<PlayerCharacter> party, bool stopMoving)
        {
            SetFollowing(party, true, stopMoving);
        }

        static void SetFollowing(List<PlayerCharacter> party, bool value, bool stopMoving)
        {
            if (party == null)
                return;
            for (int i = 1; i < party.Count; i++)
            {
                PlayerCharacter member = party[i];
                if (!member)
                    continue;
                BattleCharacter character = member.GetCombatant();
                if (stopMoving && character && character.movement)
                    character.movement.StopMovement();
                Behaviour follow = member.GetFollowBehaviour();
                if (follow)
                    follow.enabled = value;
            }
        }

        // The events' one-shot sounds: full volume, at once, in the effects group. Nothing once the
        // application quit and the sound manager is gone.
        protected static void PlayEffect(AudioClip clip)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.PlayClip(clip, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        // Authoring: takes the event out of its room's list.
        public virtual void Detach()
        {
            if (!room)
                room = GetComponentInParent<Room>();
            if (room && room.events.Contains(this))
                room.events.Remove(this);
        }
    }
}
