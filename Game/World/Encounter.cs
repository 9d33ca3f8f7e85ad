using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;

namespace World
{
    // What the world hands to BattleController.StartBattle: the enemies, an optional battle script and
    // victory sequence, the encounter's kind (kind 4 plays its turn banners late) and whether the intro
    // plays the encounter music.
    public class Encounter
    {
        public const int kLateBannerKind = 4;

        public GameObject battleScriptPrefab;
        public Func<BattleController, IEnumerator> victorySequence;
        public List<BattleCharacter> enemies = new List<BattleCharacter>();
        public int kind;
        public bool playsMusic;
    }
}
