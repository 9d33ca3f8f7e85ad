using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Marks its character for turnsLeft rounds (-1: until the effects are cleared or the battle ends) and
    // keeps a looping visual on it. Every removal runs on the battle controller, so it completes even
    // when the character's object is switched off; the marker then unsubscribes from the controller and
    // the character and destroys itself, and the visual goes back to the pool.
    public class EffectMarker : MonoBehaviour
    {
        public const string kLoopClip = "MarkLoop";

        public BattleCharacter host;
        public BattleController controller;
        public EffectMarkerVisual visual;
        public bool isQuitting;
        public int turnsLeft = -1;
        bool removing;
        bool subscribed;

        void Awake()
        {
            host = GetComponent<BattleCharacter>();
            controller = BattleController.Instance;
        }

        // Subscribed from the first enable until removal, switched off or not: a character whose object is
        // off still has its effects cleared and still sees the battle end, and its marker must go then.
        void OnEnable()
        {
            if (removing || subscribed)
                return;
            subscribed = true;
            if (host)
                host.EffectsCleared += OnEffectsCleared;
            if (controller)
            {
                controller.BattleBegun += OnBattleBegun;
                controller.BattleEnded += OnBattleEnded;
            }
        }

        void Unsubscribe()
        {
            if (!subscribed)
                return;
            subscribed = false;
            if (host)
                host.EffectsCleared -= OnEffectsCleared;
            if (controller)
            {
                controller.BattleBegun -= OnBattleBegun;
                controller.BattleEnded -= OnBattleEnded;
            }
        }

        // A second picture replaces the first, which goes back to the pool.
        public void Attach(EffectMarkerVisual markerVisual)
        {
            if (visual && visual != markerVisual)
                visual.Release();
            visual = markerVisual;
            if (visual && visual.animation)
                visual.animation.Play(kLoopClip, false, true, false);
        }

        public int GetTurnsLeft() { return turnsLeft; }

        void OnEffectsCleared() { StartRemoval(); }

        // Counts down only above 0 and goes at 0, so a marker made with 0 turns goes at the first round
        // instead of turning endless on the way to -1; below 0 it never runs out.
        void OnBattleBegun()
        {
            if (turnsLeft < 0)
                return;
            if (turnsLeft > 0)
                --turnsLeft;
            if (turnsLeft == 0)
                StartRemoval();
        }

        void OnBattleEnded(BattleResult result) { StartRemoval(); }

        void StartRemoval()
        {
            if (removing)
                return;
            removing = true;
            Unsubscribe();
            if (controller)
                controller.StartCoroutine(RemoveRoutine());
            else if (isActiveAndEnabled)
                StartCoroutine(RemoveRoutine());
            else
                Destroy(this);
        }

        // To be run on the controller: the end clip is waited for in this routine itself, since the
        // marker's own coroutines stop when its object is switched off.
        public IEnumerator RemoveRoutine()
        {
            removing = true;
            Unsubscribe();
            if (visual && visual.gameObject.activeInHierarchy)
            {
                IEnumerator end = visual.PlayEnd();
                while (end.MoveNext())
                    yield return end.Current;
            }
            if (this)
                Destroy(this);
        }

        public IEnumerator RemoveAndWait()
        {
            removing = true;
            Unsubscribe();
            BattleController runner = controller ? controller : BattleController.Instance;
            if (runner)
                yield return runner.StartCoroutine(RemoveRoutine());
            else
            {
                IEnumerator remove = RemoveRoutine();
                while (remove.MoveNext())
                    yield return remove.Current;
            }
        }

        void OnApplicationQuit() { isQuitting = true; }

        void OnDestroy()
        {
            if (isQuitting)
                return;
            if (visual)
                visual.Release();
            visual = null;
            Unsubscribe();
        }
    }
}
