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
    // A battle controller, an object pool, an orthographic main camera, a fresh save and a hero; clips
    // built here show one frame per kFrame unless a test says otherwise. Actions are begun by the hero
    // and their sequences tracked to their end.
    public class GradedSkillFixture : SkillFixture
    {
        protected Camera sceneCamera;
        protected BattleController controller;
        protected ObjectPool pool;
        protected BattleCharacter hero;
        protected bool done;
        string saveFolder;

        [SetUp]
        public void MakeBattle()
        {
            NorvoEngine.Random.seed = 23;
            saveFolder = Path.Combine(Path.GetTempPath(), "GradedSkills-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(saveFolder);
            SaveUtility.ResetForTests(saveFolder);
            GameProgress.ResetForTests();
            GameObject holder = Make("Camera");
            holder.tag = "MainCamera";
            sceneCamera = holder.AddComponent<Camera>();
            sceneCamera.orthographic = true;
            sceneCamera.orthographicSize = 320f;
            holder.transform.position = new Vector3(0, 0, -10);
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            poolObject.SetActive(true);
            controller = Make("Battle").AddComponent<BattleController>();
            hero = BuildCharacter<BattleCharacter>("Hero", false, 100);
            hero.stats.values.attack = 10;
            hero.transform.position = new Vector3(-200, 0, 0);
            AddClip(hero.animation, "Idle", 4).loop = true;
            AddClip(hero.animation, MovementControls.kDashClip, 4);
            hero.movement = hero.gameObject.AddComponent<MovementControls>();
            hero.movement.animation = hero.animation;
            done = false;
        }

        [TearDown]
        public void DropBattle()
        {
            foreach (BattleAction action in Object.FindObjectsOfType<BattleAction>())
                Object.DestroyImmediate(action.gameObject);
            BattleAction.running.Clear();
            BattleAction.tapPending = false;
            BattleAction.missedWindowsInRow = BattleAction.missedDefensiveWindowsInRow = 0;
            BattleAction.mistimedTapsInRow = 0;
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

        protected BattleCharacter Enemy(string name, float x, float y = 0f, int hp = 100)
        {
            BattleCharacter enemy = BuildCharacter<BattleCharacter>(name, true, 100);
            enemy.stats.values.currentHP = hp;
            enemy.transform.position = new Vector3(x, y, 0);
            return enemy;
        }

        protected static int Hp(BattleCharacter c) { return c.stats.values.currentHP; }

        protected T Begin<T>(params BattleCharacter[] targets) where T : BattleAction
        {
            T action = Make(typeof(T).Name).AddComponent<T>();
            action.Begin(hero, new List<BattleCharacter>(targets), controller, null);
            return action;
        }

        protected void Run(BattleAction action) { controller.StartCoroutine(Track(action.Perform())); }

        IEnumerator Track(IEnumerator routine)
        {
            yield return controller.StartCoroutine(routine);
            done = true;
        }

        protected GameObject Pooled(string name, int count, params Type[] components)
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            foreach (Type component in components)
                prefab.AddComponent(component);
            pool.Preload(prefab, count);
            return prefab;
        }

        // A clip of that many frames on the controller, played once; the first clip added is the default.
        protected CharacterAnimation AddClip(CompAnimationController animation, string clipName, int frames,
                                             float frameSeconds = kFrame)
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
    }
}
