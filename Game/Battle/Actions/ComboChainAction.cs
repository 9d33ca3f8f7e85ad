using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The chain of moves that the party's combos share: the first move, then on every tap inside a move's
    // attack window the middle moves in turn and the final move once maxMoves - 1 moves have played. Each
    // move's sound plays at its sound frame; its hit frame is the subclass's to strike on.
    public abstract class ComboChainAction : BattleAction
    {
        public ComboMove firstMove = new ComboMove();
        public List<ComboMove> middleMoves = new List<ComboMove>();
        public ComboMove finalMove = new ComboMove();
        public List<AudioClip> successSounds = new List<AudioClip>();

        protected ComboMove currentMove;
        protected CompositeAnimation moveAnimation;
        protected int moveCount;
        protected int middleIndex;
        protected bool finalReached;
        protected AudioClip sound;
        protected int soundFrame;
        protected int hitFrame;
        protected float windowLength;

        protected abstract void OnHitFrame();

        protected void StartChain()
        {
            currentMove = firstMove;
            moveCount = 0;
            middleIndex = 0;
            finalReached = false;
        }

        // Plays the current move; moveAnimation is null (logged) when the user lacks its clip.
        protected void StartMove()
        {
            sound = currentMove.sound;
            soundFrame = currentMove.soundFrame;
            hitFrame = currentMove.hitFrame;
            windowLength = currentMove.windowLength;
            hitSound = currentMove.impactClip;
            user.animation.Play(currentMove.clip, false, true, false);
            moveAnimation = user.animation.GetActiveAnimation();
            if (!moveAnimation)
            {
                Debug.LogError(GetType().Name + " " + name + ": the user has no clip " + currentMove.clip);
                return;
            }
            moveAnimation.FrameChanged += OnMoveFrame;
            if (sound && soundFrame == 0)
                PlaySoundAfter(sound, 0f);
        }

        // The warning cue ahead of every blow but the final move's.
        protected IEnumerator WaitForCue()
        {
            if (finalReached)
                yield break;
            float cueAt = hitFrame * moveAnimation.FrameDuration + ComboSweepAction.ComboCueLead();
            while (moveAnimation.IsPlaying && moveAnimation.time < cueAt)
                yield return null;
            PlayCueSound(0f);
        }

        protected void NextMove(int maxMoves)
        {
            if (successSounds.Count > 0)
                PlaySoundAfter(successSounds[Mathf.Min(moveCount - 1, successSounds.Count - 1)], 0f);
            if (moveCount < maxMoves - 1 && middleMoves.Count > 0)
            {
                currentMove = middleMoves[middleIndex];
                middleIndex = (middleIndex + 1) % middleMoves.Count;
            }
            else
            {
                currentMove = finalMove;
                finalReached = true;
            }
        }

        public void OnMoveFrame(int frame)
        {
            if (currentMove == null)
                return;
            if (frame == soundFrame && soundFrame != 0)
                PlaySoundAfter(sound, 0f);
            if (frame == hitFrame)
                OnHitFrame();
        }
    }
}
