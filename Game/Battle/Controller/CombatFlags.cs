using System;

namespace Battle
{
    // A combatant's combat flags, read and written directly by effects, actions, the controller and the HUD.
    [Serializable]
    public class CombatFlags
    {
        public bool modeA;
        public bool modeB;
        public bool active = true;
        public bool invulnerable; // damage computed against the character is 0
        public bool guarded;
        public bool impaired; // alternative idle and hurt clips; no blocking
        public bool effectsPaused; // status effects do not count down
        public bool knockedOut;
        public bool spare = true; // read by no battle operation
        public bool canBlock = true;
        public bool blockingDisabled; // for now, as by NoBlockEffect: blows land unblocked
        public bool keepsBody; // a defeated enemy skips its defeat sequence
    }
}
