using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The component every attack, ability and enemy move derives from, on a prefab of its own. The
    // battle side hands it the user, the targets and the controller (Begin), runs the sequence of
    // Perform on the controller and then calls Finish. Meanwhile this base judges the player's timed
    // taps and applies the hits (BattleAction.Hits.cs). Main thread only; the class-wide list and
    // counters are shared by every action.
    public partial class BattleAction : MonoBehaviour
    {
        // Seconds, as the sequences time their strikes against them.
        public static float TapWindowLength = 0.35f;
        public static float CounterWindowLength = 0.2f; // read only by moves that poll the pointer themselves
        public static float TapTolerance = 0.16f; // a tap this close before a window is early, after it late

        // Every action between its Begin and its Finish, in the order of Begin.
        public static readonly List<BattleAction> running = new List<BattleAction>();
        public static bool tapPending;
        public static int missedWindowsInRow;
        public static int missedDefensiveWindowsInRow;
        public static int mistimedTapsInRow;

        public AudioClip hitSound;
        protected BattleCharacter user;
        protected List<BattleCharacter> targets;
        // The targets' copy the action keeps from Begin to Begin: the caller's list is its own to reuse.
        readonly List<BattleCharacter> keptTargets = new List<BattleCharacter>();
        protected BattleController controller;
        protected IAction sourceAction;
        protected ActionCameraZoom cachedComponent;

        public event Action TapResolved;
        public event Action Tapped; // a tap landed in the open window, after TapResolved

        protected float lastTapTime;
        protected float previousTapTime;
        protected bool windowDefensive;
        protected float windowOpenedAt;
        protected float windowRemaining;
        protected float lateTapTimer;
        protected bool windowOpen;
        protected bool tapHit;
        protected bool tappedTooSoon;
        protected bool hitBlocked;
        public bool lenientTaps;

        // The shared pass's bookkeeping (TapWindowPass).
        internal bool inTapPass;
        internal int tapPassJoinFrame;

        void Awake() { Init(); }

        // Enabled, the action's tap timing is polled once a frame by the shared pass.
        protected virtual void OnEnable() { TapWindowPass.Join(this); }

        protected virtual void OnDisable() { TapWindowPass.Leave(this); }

        protected virtual void Init() { cachedComponent = GetComponent<ActionCameraZoom>(); }

        public virtual void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                  IAction sourceAction)
        {
            this.user = user;
            if (!ReferenceEquals(targets, keptTargets))
            {
                // A pooled action begins again: none of its last use's targets stay.
                keptTargets.Clear();
                if (targets != null)
                    keptTargets.AddRange(targets);
            }
            this.targets = targets != null ? keptTargets : null;
            this.controller = controller;
            this.sourceAction = sourceAction;
            hitBlocked = false;
            lenientTaps = false;
            lastTapTime = previousTapTime = Time.time;
            running.Add(this);
        }

        // The move's timed sequence; the base one ends at once.
        public virtual IEnumerator Perform() { yield break; }

        // Called by the battle phase once the sequence has ended; no subclass calls it.
        public virtual void Finish()
        {
            OnFinish();
            running.Remove(this);
            controller = null;
        }

        protected virtual void OnFinish() {}

        // Ends in the first frame in which no action runs, at once when none does.
        public static IEnumerator WaitForActions()
        {
            while (running.Count > 0)
                yield return null;
        }

        // The runs its plays go through, kept across the pool's reuses of this action.
        internal ActionRunner.PlayRun playRun;
        internal ActionRunner.GuardedRun guardedRun;

        public BattleCharacter GetUser() { return user; }
        public List<BattleCharacter> GetTargets() { return targets; }
        public ActionCameraZoom GetCachedComponent() { return cachedComponent; }
        public bool IsWindowOpen() { return windowOpen; }
        public bool WasTapHit() { return tapHit; }
        public bool WasTappedTooSoon() { return tappedTooSoon; }
        public bool WasHitBlocked() { return hitBlocked; }
        public bool IsWindowDefensive() { return windowDefensive; }
        public float GetWindowRemaining() { return windowRemaining; }
    }
}
