using System.Collections;

namespace Battle
{
    // The absorption of the three-part boss: its parts stop with it, and their charge effects end.
    public class AbsorbSceneThreeParts : AbsorbScene
    {
        protected override System.Type BossClass() { return typeof(TriadBC); }

        // The body's fall ends the battle from within the first step of its own defeat, which cannot be cut
        // while it runs: a frame later it waits on its clip, and the absorption stops it there with the boss
        // still on the stage.
        public override IEnumerator Play(BattleController controller)
        {
            if (FindFirst(controller, BossClass()))
                yield return null;
            for (IEnumerator scene = base.Play(controller); scene.MoveNext();)
                yield return scene.Current;
        }

        protected override void StopBoss(BattleCharacter boss)
        {
            StopActive(boss);
            var triad = (TriadBC)boss;
            foreach (LayeredBC part in new[] {triad.partA, triad.partB, triad.partC})
            {
                if (!part)
                    continue;
                StopActive(part);
                part.DropChargeEffect();
            }
        }
    }
}
