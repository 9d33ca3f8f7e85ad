using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using TimelineAnimation;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // A battle controller, an object pool with a tap star and a target marker, a fresh save, seeded
    // random numbers and the actions' class-wide counters at their start. Frames run at kFrame seconds
    // unless a test says otherwise; clips built here show one frame per kFrame.
    public class ActionFixture : BattleSceneFixture
    {
        protected const int kSeed = 131;
        protected const float kFrame = 0.05f;
        protected BattleController controller;
        protected ObjectPool pool;
        string saveFolder;

        [SetUp]
        public void MakeBattle()
        {
            NorvoEngine.Random.seed = kSeed;
            saveFolder = Path.Combine(Path.GetTempPath(), "ActionTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(saveFolder);
            SaveUtility.ResetForTests(saveFolder);
            GameProgress.ResetForTests();
            ResetActionCounters();
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            poolObject.SetActive(true);
            PooledPrefab<TapStar>(LeapStrikeAction.kTapStarPrefab, 2);
            PooledPrefab<TargetMarker>(LeapStrikeAction.kMarkerPrefab, 1);
            controller = Make("Battle").AddComponent<BattleController>();
        }

        [TearDown]
        public void DropBattle()
        {
            Lerpwork.Kill();
            foreach (BattleAction action in Object.FindObjectsOfType<BattleAction>())
                Object.DestroyImmediate(action.gameObject);
            ResetActionCounters();
            while (PauseState.GetInstance().GetHoldCount() > 0)
                PauseState.GetInstance().Release();
            Time.timeScale = 1f;
            Pointer.Up();
            SaveUtility.ResetForTests(null);
            GameProgress.ResetForTests();
            try
            {
                Directory.Delete(saveFolder, true);
            }
            catch (IOException)
            {
            }
        }

        static void ResetActionCounters()
        {
            BattleAction.running.Clear();
            BattleAction.tapPending = false;
            BattleAction.missedWindowsInRow = 0;
            BattleAction.missedDefensiveWindowsInRow = 0;
            BattleAction.mistimedTapsInRow = 0;
        }

        protected static void Step(int frames) { Frames.Run(frames, kFrame); }

        protected static void Tap() { Pointer.Tap(kFrame); }

        protected BattleCharacter MakeFighter(string name, bool enemy, int maxHP = 100)
        {
            BattleCharacter fighter = BuildCharacter<BattleCharacter>(name, enemy, maxHP);
            fighter.stats.values.attack = 10;
            return fighter;
        }

        protected GameObject PooledPrefab<T>(string name, int count) where T : Component
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            prefab.AddComponent<T>();
            pool.Preload(prefab, count);
            return prefab;
        }

        // An action component on an object of its own, begun by user on the targets.
        protected T BeginAction<T>(BattleCharacter user, params BattleCharacter[] targets) where T : BattleAction
        {
            T action = Make(typeof(T).Name).AddComponent<T>();
            action.Begin(user, new List<BattleCharacter>(targets), controller, null);
            return action;
        }

        protected Coroutine Play(BattleAction action) { return controller.StartCoroutine(action.Perform()); }

        // A clip of that many frames on the controller, played once; the first clip added is the default.
        protected CharacterAnimation AddClip(CompAnimationController animation, string clipName, int frames)
        {
            return AddClip(animation, clipName, frames, kFrame);
        }

        // The same with frames of frameSeconds each.
        protected CharacterAnimation AddClip(CompAnimationController animation, string clipName, int frames,
                                             float frameSeconds)
        {
            GameObject holder = Make(clipName, animation.transform);
            holder.SetActive(false);
            CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames, frameSeconds);
            clip.playOnStart = false;
            clip.loop = false;
            holder.SetActive(true);
            animation.AddClip(clip);
            animation.RenameClip(clipName, clip);
            animation.BuildClipTable();
            return clip;
        }

        protected static TextAsset Timeline(int frames, float frameSeconds)
        {
            string seconds = frameSeconds.ToString("R", CultureInfo.InvariantCulture);
            string total = (frameSeconds * frames).ToString("R", CultureInfo.InvariantCulture);
            string text = "<timeline><settings frameDuration=\"" + seconds + "\" frameCount=\"" + frames +
                          "\" duration=\"" + total + "\"/><composition id=\"1\" width=\"64\" height=\"64\"><settings " +
                          "duration=\"1\" frameCount=\"" + frames + "\"/></composition><compositions></compositions></timeline>";
            AssetBundle bundle = AssetBundle.CreateFromMemoryImmediate(
                Bundles.Make(new[] {"assets/timeline.xml"}, new[] {text}));
            var asset = (TextAsset)bundle.mainAsset;
            bundle.Unload(false);
            return asset;
        }

        protected static int ErrorLines(string log)
        {
            int n = 0;
            foreach (string line in log.Split('\n'))
                if (line.StartsWith("0:") || line.StartsWith("1:"))
                    ++n;
            return n;
        }
    }
}
