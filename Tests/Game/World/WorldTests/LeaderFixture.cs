using System.Collections.Generic;
using System.Globalization;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // A level whose leader has the world's clips (idle, walk, hold-up, hold, lower, reach, reaction,
    // refusal), a battle controller for the leader's sequences, and a pool with the item display and the
    // key icons. Every clip the leader starts is recorded in order.
    public class LeaderFixture : WorldSaveFixture
    {
        protected const float kFrame = 0.05f;
        protected const int kHoldUpFrames = 6;

        protected ExplorationManager manager;
        protected BattleCharacter leader;
        protected ObjectPool pool;
        protected InputBlocker blocker;
        protected readonly List<string> clipsPlayed = new List<string>();

        protected static void Step(int frames) { Frames.Run(frames, kFrame); }

        // The pool's instances live outside the objects a test made.
        [NUnit.Framework.TearDown]
        public void DropPooledInstances()
        {
            foreach (Transform left in NorvoEngine.Object.FindObjectsOfType<Transform>())
                if (left && left.parent == null && (left.GetComponent<ItemDisplay>() ||
                                                    left.name.StartsWith(HoldUpMoves.kKeyIconPrefix) ||
                                                    left.name.StartsWith(TreasureChest.kBadgeHintPanel)))
                    NorvoEngine.Object.DestroyImmediate(left.gameObject);
        }

        protected void MakeLevel()
        {
            clipsPlayed.Clear();
            RoomArrivalTrigger.WorldBusy = false;
            PlayLevel("vault");
            GameObject poolObject = Make("Pool");
            pool = poolObject.AddComponent<ObjectPool>();
            GameObject prefab = Make(ItemDisplay.kPrefab);
            prefab.SetActive(false);
            ItemDisplay display = prefab.AddComponent<ItemDisplay>();
            display.behaviour = prefab.AddComponent<ColorTint>();
            display.sprite = Sprite(Make("Inner", prefab.transform));
            pool.Preload(prefab, 2);
            Prefab<Transform>(HoldUpMoves.kKeyIconPrefix + KeyType.Bronze);
            blocker = Make("Blocker").AddComponent<InputBlocker>();
            GameObject level = Make("Level");
            level.SetActive(false);
            level.AddComponent<LevelLayout>();
            level.AddComponent<BattleController>();
            manager = level.AddComponent<ExplorationManager>();
            level.SetActive(true);
            leader = MakeMember("Leader");
            manager.party.Add(leader.GetComponent<PlayerCharacter>());
            manager.leader = manager.party[0];
            Step(1);
        }

        protected T Prefab<T>(string name) where T : Component
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            T component = prefab.GetComponent<T>() ?? prefab.AddComponent<T>();
            pool.Preload(prefab, 2);
            return component;
        }

        protected static sp2dSprite Sprite(GameObject holder)
        {
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            return holder.AddComponent<sp2dSprite>();
        }

        protected BattleCharacter MakeMember(string name)
        {
            GameObject root = Make(name);
            root.SetActive(false);
            GameObject body = Make(name + " Body", root.transform);
            TintableAnimationController look = body.AddComponent<TintableAnimationController>();
            CharacterStats stats = root.AddComponent<CharacterStats>();
            stats.values.maxHP = stats.values.currentHP = 30;
            CharacterFacing facing = root.AddComponent<CharacterFacing>();
            MovementControls walk = root.AddComponent<MovementControls>();
            walk.animation = look;
            walk.walkSpeed = 400f;
            BattleCharacter character = root.AddComponent<BattleCharacter>();
            character.animation = look;
            character.movement = walk;
            character.facingSource = facing;
            root.AddComponent<PlayerCharacter>().worldBehaviour = walk;
            root.SetActive(true);
            AddClip(look, "Idle", 4, true);
            foreach (string clip in new[] { MovementControls.kWalkClip })
                AddClip(look, clip, 4, true);
            AddClip(look, HoldUpMoves.kHoldUpClip, kHoldUpFrames, false);
            AddClip(look, HoldUpMoves.kHoldClip, 4, true);
            AddClip(look, HoldUpMoves.kLowerClip, 3, false);
            AddClip(look, HoldUpMoves.kReachClip, 3, false);
            AddClip(look, BattleCharacter.kReactionClip, 3, false);
            AddClip(look, BattleCharacter.kRefusalClip, 3, false);
            look.ClipStarted += started => clipsPlayed.Add(started.CurrentClip.name);
            return character;
        }

        // A clip of that many test frames; the first one added is the default.
        protected void AddClip(CompAnimationController controller, string clipName, int frames, bool loops)
        {
            GameObject holder = Make(clipName, controller.transform);
            holder.SetActive(false);
            CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames);
            clip.playOnStart = false;
            clip.loop = loops;
            holder.SetActive(true);
            controller.AddClip(clip);
            controller.RenameClip(clipName, clip);
            controller.BuildClipTable();
        }

        static TextAsset Timeline(int frames)
        {
            string seconds = kFrame.ToString("R", CultureInfo.InvariantCulture);
            string total = (kFrame * frames).ToString("R", CultureInfo.InvariantCulture);
            string text = "<timeline><settings frameDuration=\"" + seconds + "\" frameCount=\"" + frames +
                          "\" duration=\"" + total + "\"/><composition id=\"1\" width=\"64\" height=\"64\"><settings " +
                          "duration=\"1\" frameCount=\"" + frames + "\"/></composition><compositions></compositions></timeline>";
            AssetBundle bundle = AssetBundle.CreateFromMemoryImmediate(Bundles.Make(new[] { "assets/timeline.xml" }, new[] { text }));
            var asset = (TextAsset)bundle.mainAsset;
            bundle.Unload(false);
            return asset;
        }

        // The clips played from the first of the given name on, with repeats of one clip folded.
        protected List<string> ClipsFrom(string first)
        {
            var seen = new List<string>();
            int start = clipsPlayed.IndexOf(first);
            for (int i = start < 0 ? clipsPlayed.Count : start; i < clipsPlayed.Count; i++)
                if (seen.Count == 0 || seen[seen.Count - 1] != clipsPlayed[i])
                    seen.Add(clipsPlayed[i]);
            return seen;
        }

        protected ItemDisplay ShownDisplay()
        {
            foreach (ItemDisplay shown in NorvoEngine.Object.FindObjectsOfType<ItemDisplay>())
                if (shown.gameObject.activeInHierarchy)
                    return shown;
            return null;
        }
    }
}
