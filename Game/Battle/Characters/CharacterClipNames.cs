using System;

namespace Battle
{
    // The names of a character's clips; the stance idle and the impaired idle share a default, as do the
    // two hurt clips.
    [Serializable]
    public class CharacterClipNames
    {
        public string idle = "Idle";
        public string stanceIdle = "BattleIdle";
        public string impairedIdle = "BattleIdle";
        public string lowHealthIdle = "WeakIdle";
        public string hurt = "Hurt";
        public string impairedHurt = "Hurt";
        public string enterStance = "EnterStance";
        public string leaveStance = "LeaveStance";
        public string defeat = "Defeat";
    }
}
