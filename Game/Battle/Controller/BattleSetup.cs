using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The record that describes one battle, kept inside the world's battle event and handed to
    // BattleController.StartBattle. The event fills enemies from spawnPoints before the battle; the
    // controller takes that list as its enemy list. A record read without values has no enemies, no
    // condition and no scene: such a battle is won only by defeating all enemies.
    [Serializable]
    public class BattleSetup
    {
        public const int kLayoutLeft = 2; // the party on the left, the enemies on the right
        public const int kLayoutMirrored = 4; // the formation and the turn banners mirrored

        public List<World.EnemySpawnPoint> spawnPoints = new List<World.EnemySpawnPoint>();
        public GameObject victoryConditionPrefab; // its root carries a VictoryCondition
        public VictoryScene victoryScene;
        public AudioClip music; // null: the controller's default music
        public NorvoEngine.Object unusedReference; // read by no battle operation
        public List<string> voiceNames = new List<string>();
        public List<BattleCharacter> enemies = new List<BattleCharacter>();
        public int layout = kLayoutLeft; // a Direction value: the enemies' side of the party
        public bool playMusic = true;
        public bool playStartSting = true;
        public bool itemsAllowed = true;
        public bool applySpawnDrops = true;
        public bool restrictedActionAllowed = true;
    }
}
