using System.Collections.Generic;
using System.Linq;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // A battle controller, seeded random numbers and characters built the way prefabs are: inactive while
    // their references are set, then woken.
    public class CharacterFixture : BattleSceneFixture
    {
        protected const int kSeed = 122;
        protected BattleController controller;
        readonly List<AudioClip> clips = new List<AudioClip>();

        [SetUp]
        public void MakeController()
        {
            NorvoEngine.Random.seed = kSeed;
            controller = Make("Battle").AddComponent<BattleController>();
            DamageCalculator.showDamageNumbers = DamageCalculator.showHealNumbers = true;
            DamageCalculator.criticalsEnabled = true;
            DamageCalculator.dropsToLeft = false;
        }

        [TearDown]
        public void DropTweensAndClips()
        {
            Lerpwork.Kill();
            Ability.costModifier = 0;
            foreach (AudioClip clip in clips)
                if (clip)
                    Object.DestroyImmediate(clip);
            clips.Clear();
        }

        protected BattleCharacter MakeCharacter(string name, bool enemy = false, int maxHP = 100)
        {
            return MakeCharacter<BattleCharacter>(name, enemy, maxHP);
        }

        protected T MakeCharacter<T>(string name, bool enemy = false, int maxHP = 100) where T : BattleCharacter
        {
            return BuildCharacter<T>(name, enemy, maxHP);
        }

        // Ten seconds of silence.
        protected AudioClip NewClip(string name)
        {
            AudioClip clip = AudioClip.Create(name, 441000, 1, 44100, false, false);
            clips.Add(clip);
            return clip;
        }

        // The audio manager's sources that play the clip now.
        protected static int SourcesPlaying(AudioClip clip)
        {
            return Object.FindObjectsOfType<AudioSource>().Count(
                source => source.clip == clip && source.gameObject.activeInHierarchy);
        }

        protected static int ErrorLines(string log)
        {
            return log.Split('\n').Count(line => line.StartsWith("0:") || line.StartsWith("1:"));
        }
    }
}
