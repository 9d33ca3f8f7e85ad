using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace Battle
{
    // The double strike on every target: no zoom, a run of 50 along the facing, one window for all with a
    // star on each target, and a second blow only when the last target struck did not block.
    public class DoubleStrikeAllAction : DoubleStrikeAction
    {
        const float kRunDistance = 50f;

        protected readonly List<TapStar> tapStars = new List<TapStar>(); // beside targets

        public DoubleStrikeAllAction()
        {
            firstHitFrame = 20;
            secondHitFrame = 14;
            firstShake = new Vector3(2f, 2f, 0f);
            secondShakeSeconds = 0.7f;
        }

        protected override void PrepareStars()
        {
            tapStars.Clear();
            if (targets == null)
                return;
            foreach (BattleCharacter c in targets)
                tapStars.Add(SpawnPooled<TapStar>(kTapStarPrefab));
        }

        protected override void CollectStruck()
        {
            struck.Clear();
            foreach (BattleCharacter c in targets)
                if (c)
                    struck.Add(c);
        }

        protected override Coroutine Approach()
        {
            Direction facing = user.facingSource ? user.facingSource.direction : Direction.Right;
            if (user.movement)
                return controller.StartCoroutine(user.movement.DashInDirection(facing, kRunDistance, true));
            user.transform.position += (facing == Direction.Left ? Vector3.left : Vector3.right) * kRunDistance;
            return null;
        }

        protected override void StartZoom(bool zoomIn) {}

        protected override void ShowStars(float length)
        {
            for (int i = 0; i < tapStars.Count && i < targets.Count; ++i)
                if (tapStars[i] && targets[i])
                    tapStars[i].Show(targets[i], length, this, TapStarType.Block);
        }

        protected override void HideStars()
        {
            foreach (TapStar star in tapStars)
                if (star && star.gameObject.activeSelf)
                    star.gameObject.SetActive(false);
        }

        protected override void OnFinish()
        {
            foreach (TapStar star in tapStars)
                DespawnPooled(star);
            tapStars.Clear();
            base.OnFinish();
        }

        public List<TapStar> GetTapStars() { return tapStars; }
    }
}
