using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // What the opening and closing phases play and place: the sting and the music, the victory jingle,
    // the party's formation and the stage's screen fader.
    public partial class BattleController
    {
        // The keyed battle music: started by the intro, faded out by the victory, defeat and escape.
        public const string kBattleMusicKey = "battle_music";

        public AudioClip startSting;
        public AudioClip defaultMusic; // when the battle setup brings none
        public AudioClip victoryJingle;
        // Offsets of the party members after the first from the leader's place, world units.
        public List<Vector3> partyFormation = new List<Vector3>(PartyGatherer.PartyFormation);
        public sp2dBaseSprite screenFader;

        // Where the formation and the victory line-up are measured from: the input blocker's main input
        // object, or the origin when the scene has none.
        public static Vector3 StageAnchor()
        {
            InputBlocker blocker = InputBlocker.instance;
            if (blocker && blocker.inputObjects.Count > 0 && blocker.inputObjects[0])
                return blocker.inputObjects[0].transform.position;
            return Vector3.zero;
        }
    }
}
