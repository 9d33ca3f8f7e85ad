using System.Collections.Generic;
using System.Globalization;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // A battle controller, an object pool, a fresh tuning asset and seeded random numbers; characters are
    // built the way prefabs are (inactive while their references are set, then woken) and clips are
    // timelines without layers that play for a number of frames. Frames run at a fixed delta.
    public class KindFixture : BattleSceneFixture
    {
        protected const int kSeed = 125;
        protected const float kFrame = 0.05f; // seconds per test frame and per clip frame
        protected BattleController controller;
        protected ObjectPool pool;
        protected BattleSettings settings;

        [SetUp]
        public void MakeBattle()
        {
            Frames.Run(1, 0.01f);
            NorvoEngine.Random.seed = kSeed;
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            poolObject.SetActive(true);
            controller = Make("Battle").AddComponent<BattleController>();
            settings = ScriptableObject.CreateInstance<BattleSettings>();
        }

        [TearDown]
        public void DropBattle()
        {
            Lerpwork.Kill();
            if (settings)
                Object.DestroyImmediate(settings);
        }

        protected static void Step(int frames) { Frames.Run(frames, kFrame); }

        protected T MakeCharacter<T>(string name, bool enemy = false, int maxHP = 30) where T : BattleCharacter
        {
            return BuildCharacter<T>(name, enemy, maxHP);
        }

        // A clip of that many frames on the controller, played once; the first clip added is the default.
        protected CharacterAnimation AddClip(CompAnimationController controller, string clipName, int frames)
        {
            GameObject holder = Make(clipName, controller.transform);
            holder.SetActive(false);
            CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames);
            clip.playOnStart = false;
            clip.loop = false;
            holder.SetActive(true);
            controller.AddClip(clip);
            controller.RenameClip(clipName, clip); // the loaded timeline renamed its object
            controller.BuildClipTable();
            return clip;
        }

        protected static TextAsset Timeline(int frames)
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

        // A pooled prefab with the component, inactive as prefabs are.
        protected T PooledPrefab<T>(string name) where T : Component
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            T component = prefab.AddComponent<T>();
            pool.Preload(prefab, 1);
            return component;
        }

        protected static T Held<T>(BattleCharacter character) where T : StatusEffect
        {
            List<StatusEffect> held = character.GetStatusEffects(typeof(T));
            return held.Count > 0 ? (T)held[0] : null;
        }
    }
}
