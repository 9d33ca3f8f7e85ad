using System.Collections.Generic;
using System.Globalization;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // A battle controller and an object pool holding an enemy prefab, seeded random numbers, a party made
    // the way prefabs are, clips that count frames, and frames at a fixed delta.
    public class EncounterFixture : BattleSceneFixture
    {
        protected const float kFrame = 0.05f; // seconds per test frame
        protected const string kEnemyPrefab = "Slime";
        protected BattleController controller;
        protected ObjectPool pool;

        [SetUp]
        public void MakeEncounter()
        {
            NorvoEngine.Random.seed = 141;
            BattleAction.running.Clear();
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            poolObject.SetActive(true);
            BattleCharacter prefab = BuildCharacter<BattleCharacter>(kEnemyPrefab, true, 20);
            prefab.SetRewardValue(6);
            prefab.gameObject.SetActive(false);
            pool.Preload(prefab.gameObject, 4);
            controller = Make("Battle").AddComponent<BattleController>();
        }

        [TearDown]
        public void DropEncounter()
        {
            BattleAction.running.Clear();
            RoomArrivalTrigger.WorldBusy = false;
        }

        protected static void Step(int frames) { Frames.Run(frames, kFrame); }

        protected List<PlayerCharacter> MakeParty(int members)
        {
            var party = new List<PlayerCharacter>();
            Character[] characters = {Character.Hero, Character.Sage, Character.Warden};
            for (int i = 0; i < members; ++i)
            {
                BattleCharacter combatant = BuildCharacter<BattleCharacter>(characters[i].ToString(), false, 30);
                combatant.movement = combatant.gameObject.AddComponent<MovementControls>();
                PlayerCharacter member = combatant.gameObject.AddComponent<PlayerCharacter>();
                member.character = characters[i];
                member.combatant = combatant;
                party.Add(member);
            }
            return party;
        }

        protected BattleCharacter SpawnEnemy()
        {
            GameObject spawned = pool.Spawn(kEnemyPrefab, false, Vector3.zero, true);
            return spawned.GetComponent<BattleCharacter>();
        }

        // A clip of that many test frames on the controller, played once; the first clip added is the default.
        protected CharacterAnimation AddClip(CompAnimationController animation, string clipName, int frames)
        {
            GameObject holder = Make(clipName, animation.transform);
            holder.SetActive(false);
            CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames);
            clip.playOnStart = false;
            clip.loop = false;
            holder.SetActive(true);
            animation.AddClip(clip);
            animation.RenameClip(clipName, clip);
            animation.BuildClipTable();
            return clip;
        }

        // A timeline of that many frames of kFrame seconds that only counts its frames.
        static TextAsset Timeline(int frames)
        {
            string seconds = kFrame.ToString("R", CultureInfo.InvariantCulture);
            string total = (kFrame * frames).ToString("R", CultureInfo.InvariantCulture);
            string text = "<timeline><settings frameDuration=\"" + seconds + "\" frameCount=\"" + frames +
                          "\" duration=\"" + total + "\"/><composition id=\"1\" width=\"64\" height=\"64\"><settings " +
                          "duration=\"1\" frameCount=\"" + frames + "\"/></composition><compositions></compositions></timeline>";
            AssetBundle bundle = AssetBundle.CreateFromMemoryImmediate(
                Bundles.Make(new[] {"assets/timeline.xml"}, new[] {text}));
            var asset = (TextAsset)bundle.mainAsset;
            bundle.Unload(false);
            return asset;
        }

        // The number of frames until the condition first holds, at most limit (then limit + 1).
        protected static int FramesUntil(System.Func<bool> condition, int limit)
        {
            for (int frame = 0; frame <= limit; frame++)
            {
                if (condition())
                    return frame;
                Step(1);
            }
            return limit + 1;
        }
    }
}
