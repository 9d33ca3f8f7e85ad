namespace Battle
{
    // An enemy with an alternative idle and hurt clips in mode 1.
    public class AltIdleBC : BattleCharacter
    {
        public int mode;

        public override void ResetForBattle()
        {
            base.ResetForBattle();
            SetMode(0);
        }

        // Mode 0 puts the standard battle-stance idle, not the low-health one, into the low-health idle.
        public void SetMode(int value)
        {
            if (value == mode)
                return;
            mode = value;
            bool alt = value == 1;
            string idle = alt ? KindClips.kAltIdle : KindClips.StandardStanceIdle;
            clipNames.stanceIdle = clipNames.impairedIdle = clipNames.lowHealthIdle = idle;
            clipNames.hurt = alt ? KindClips.kAltHurt : KindClips.StandardHurt;
            clipNames.impairedHurt = alt ? KindClips.kAltImpairedHurt : KindClips.StandardHurt;
            RefreshIdle();
        }

        public int GetMode() { return mode; }
    }
}
