using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace Flow
{
    // A touchable world object that, when pressed, runs the sequences of its linked world objects once per
    // saved progress flag. Its child animators show it is waiting; once everything is done, or the flag is
    // set, it starts disabled with the children hidden. Presses during any tap sequence are ignored.
    public class TapSequenceTrigger : MonoBehaviour
    {
        public const string kClipPrefix = "Wait";
        public const string kPressSound = "TapSequence";
        const int kClipCount = 4;

        public string progressKey = "";
        public sp2dUIItem uiItem;
        public List<WorldObject> linkedObjects = new List<WorldObject>();
        readonly List<sp2dSpriteAnimator> childAnimators = new List<sp2dSpriteAnimator>();
        // The running sequence, kept so that a trigger switched off mid-sequence can end it and let go of
        // the shared running flag; otherwise every later tap sequence would be refused.
        IEnumerator sequence;
        Coroutine sequenceRoutine;
        // The input blocker's run of the current step, disposed with the sequence so that its block is lifted.
        IEnumerator step;

        void Awake()
        {
            foreach (sp2dSpriteAnimator animator in GetComponentsInChildren<sp2dSpriteAnimator>(true))
                if (animator.gameObject != gameObject)
                    childAnimators.Add(animator);
        }

        void Start()
        {
            if (AllStepsDone() || GameProgress.GetInstance().IsDoneEvent(progressKey))
            {
                if (uiItem)
                    uiItem.enabled = false;
                SetChildrenShown(false);
                return;
            }
            for (int k = 0; k < childAnimators.Count; ++k)
                childAnimators[k].Play(kClipPrefix + (k % kClipCount + 1));
        }

        void OnEnable()
        {
            if (uiItem)
                uiItem.OnDown += TryRun;
        }

        void OnDisable()
        {
            if (uiItem)
                uiItem.OnDown -= TryRun;
            EndSequence();
        }

        void OnDestroy() { EndSequence(); }

        public bool IsRunning() { return sequence != null; }

        void EndSequence()
        {
            if (sequence == null)
                return;
            if (sequenceRoutine != null)
                StopCoroutine(sequenceRoutine);
            var stopped = sequence as System.IDisposable;
            var stoppedStep = step as System.IDisposable;
            sequence = null;
            sequenceRoutine = null;
            step = null;
            if (stopped != null)
                stopped.Dispose();
            if (stoppedStep != null)
                stoppedStep.Dispose();
            ExplorationFlags.sequenceRunning = false;
            if (uiItem)
                uiItem.enabled = true;
        }

        public List<sp2dSpriteAnimator> GetChildAnimators() { return childAnimators; }

        public void TryRun()
        {
            if (ExplorationFlags.sequenceRunning || linkedObjects.Count == 0 || AllStepsDone())
                return;
            ExplorationFlags.sequenceRunning = true;
            sequence = RunRoutine();
            sequenceRoutine = StartCoroutine(sequence);
        }

        // An empty list counts as done; a missing entry is skipped.
        public bool AllStepsDone()
        {
            foreach (WorldObject linked in linkedObjects)
                if (linked && !linked.IsDone())
                    return false;
            return true;
        }

        void SetChildrenShown(bool shown)
        {
            foreach (sp2dSpriteAnimator animator in childAnimators)
                if (animator)
                    animator.gameObject.SetActive(shown);
        }

        IEnumerator RunRoutine()
        {
            if (uiItem)
                uiItem.enabled = false;
            SoundManager sound = SoundManager.GetInstance();
            if (sound)
                sound.PlayClipByName(kPressSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            SetChildrenShown(false);
            // One after another, each to its end; objects already done are passed over.
            int count = linkedObjects.Count;
            for (int i = 0; i < count && i < linkedObjects.Count; ++i)
            {
                WorldObject linked = linkedObjects[i];
                if (!linked || linked.IsDone())
                    continue;
                // With input blocked while the step runs, where the level has a blocker.
                step = InputBlocker.instance ? InputBlocker.instance.RunStep(linked) : linked.RunSequence();
                yield return StartCoroutine(step);
                step = null;
            }
            // Only a sequence that left everything done is saved as done: one cut short can be tapped again,
            // now and after a restart.
            if (AllStepsDone())
            {
                GameProgress.GetInstance().AddCompletedKey(progressKey);
            }
            else
            {
                SetChildrenShown(true);
                if (uiItem)
                    uiItem.enabled = true;
            }
            ExplorationFlags.sequenceRunning = false;
            sequence = null;
            sequenceRoutine = null;
        }
    }
}
