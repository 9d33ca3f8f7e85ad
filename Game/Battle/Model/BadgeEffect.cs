using System;
using System.Collections.Generic;
using Flow;

namespace Battle
{
    // One entry of what a badge does; the fields' meanings per type and condition are the badges'.
    [Serializable]
    public class BadgeEffect
    {
        public string statusEffect = ""; // the name of a status-effect class
        public List<CharacterColor> colours = new List<CharacterColor>();
        public List<int> percents = new List<int>(); // parallel to colours
        public BadgeEffectType type;
        public BadgeEffectCondition condition;
        public bool onTarget;
        public CharacterStatsType statKind;
        public int value;
        public bool criticalOnly;
        public StatusEffectType statusType;
        public int percent = 100; // chance of a triggered effect
    }
}
