namespace Battle
{
    // The absorption of the three-part boss: its parts stop with it, and their charge effects end.
    public class AbsorbSceneThreeParts : AbsorbScene
    {
        protected override System.Type BossClass() { return typeof(TriadBC); }

        protected override void StopBoss(BattleCharacter boss)
        {
            StopActive(boss);
            var triad = (TriadBC)boss;
            foreach (LayeredBC part in new[] {triad.partA, triad.partB, triad.partC})
            {
                if (!part)
                    continue;
                StopActive(part);
                if (part.chargeEffect)
                    part.chargeEffect.gameObject.SetActive(false);
            }
        }
    }
}
