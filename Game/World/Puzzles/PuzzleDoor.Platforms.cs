using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using SpriteToolkit;
using NorvoEngine;

namespace World
{
    // Platform taps: the symbols tapped in order, compared with the panel's sequence once it is complete.
    public partial class PuzzleDoor
    {
        public const string kTapSoundPrefix = "door_tap_";
        public const string kSuccessSound = "door_success";
        public const string kFailureSound = "door_failure";
        const float kCheckDelay = 0.5f; // seconds after the last tap
        const float kOpenDelay = 0.5f; // seconds after the success
        const float kHintDelay = 1.0f; // seconds after a failure

        CameraPan watchedPan;
        readonly List<sp2dUIItem> watchedItems = new List<sp2dUIItem>();

        void OnEnable()
        {
            if (m_mode == PuzzleDoorMode.TapPlatforms)
                foreach (PuzzleDoorTapPlatform platform in platforms)
                    if (platform && platform.uiItem)
                        platform.uiItem.OnDownUIItem += OnPlatformPressed;
            foreach (PuzzleDoor1Arm arm in Slots())
                if (arm && arm.uiItem)
                {
                    arm.uiItem.OnClickUIItem += OnArmClicked;
                    watchedItems.Add(arm.uiItem);
                }
            if (enteredSequence != null)
                WatchPartyMoves();
        }

        void OnDisable()
        {
            foreach (PuzzleDoorTapPlatform platform in platforms)
                if (platform && platform.uiItem)
                    platform.uiItem.OnDownUIItem -= OnPlatformPressed;
            foreach (sp2dUIItem item in watchedItems)
                if (item)
                    item.OnClickUIItem -= OnArmClicked;
            watchedItems.Clear();
            StopWatchingPartyMoves();
        }

        void OnDestroy() { StopWatchingPartyMoves(); }

        void WatchPartyMoves()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            if (watchedPan || !manager || !manager.cameraPan)
                return;
            watchedPan = manager.cameraPan;
            watchedPan.RoomExit += OnPlayerMoved;
        }

        void StopWatchingPartyMoves()
        {
            if (watchedPan)
                watchedPan.RoomExit -= OnPlayerMoved;
            watchedPan = null;
        }

        public void OnPlayerMoved(Room movedTo, Direction direction, RoomWaypoint from, RoomWaypoint to)
        {
            if (!from || !roomLink || from.room != roomLink)
                return;
            foreach (PuzzleDoorTapPlatform platform in platforms)
                if (platform)
                    platform.ResetPress();
            if (enteredSequence != null)
                enteredSequence.Clear();
        }

        public void OnPlatformPressed(sp2dUIItem tapped)
        {
            PuzzleDoorTapPlatform platform = tapped ? tapped.GetComponent<PuzzleDoorTapPlatform>() : null;
            if (!platform || enteredSequence == null)
                return;
            if (platform.pressed)
            {
                platform.PlayRefusal();
                return;
            }
            platform.Press();
            enteredSequence.Add(platform.platformType);
            PlaySound(kTapSoundPrefix + enteredSequence.Count);
            // The sequence to tap holds only the shown platforms, so it may be shorter than the count.
            if (enteredSequence.Count == SolutionLength())
                StartCoroutine(CheckSequenceRoutine());
        }

        int SolutionLength()
        {
            if (solutionPanel)
                return solutionPanel.solution.Count;
            Debug.LogError("PuzzleDoor " + name + ": a tap-platform door needs a solution panel");
            return -1;
        }

        static void PlaySound(string soundName)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.PlayClipByName(soundName, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        public bool SequenceMatches()
        {
            List<PuzzleDoorTapPlatformType> solution = solutionPanel ? solutionPanel.solution : null;
            if (solution == null || enteredSequence == null || enteredSequence.Count != solution.Count)
                return false;
            for (int i = 0; i < solution.Count; i++)
                if (enteredSequence[i] != solution[i])
                    return false;
            return true;
        }

        IEnumerator CheckSequenceRoutine()
        {
            yield return new WaitForSeconds(kCheckDelay);
            if (SequenceMatches())
            {
                GameProgress.GetInstance().MarkOpenedDoor(doorKey, true);
                foreach (PuzzleDoorTapPlatform platform in platforms)
                    if (platform)
                        platform.PlaySuccess();
                PlaySound(kSuccessSound);
                yield return new WaitForSeconds(kOpenDelay);
                yield return StartCoroutine(OpenRoutine());
                yield break;
            }
            foreach (PuzzleDoorTapPlatform platform in platforms)
                if (platform)
                    platform.PlayFailure();
            PlaySound(kFailureSound);
            enteredSequence.Clear();
            yield return new WaitForSeconds(kHintDelay);
            hintsPlayed++;
            if (HasScene(hintScene))
                yield return StartCoroutine(ConversationPlayer.Play(hintScene));
        }

        // How often the hint's moment has come after a wrong sequence.
        public int hintsPlayed;
    }
}
