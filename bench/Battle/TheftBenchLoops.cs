// The theft benchmark's battle screen: 200 plain sprites in a grid before an orthographic camera, a party
// leader, and item carriers that steal from the party over and over: each plays its steal clip, reaches
// for the leader with its pooled grabber (the reach and the retraction tweened by the grabber's length),
// holds, and fades out or back in afterwards; the inventory holds nothing stealable, so it stays as it is.
// The switch stops the thefts and puts the carriers back to their idle clip: the same objects, no moves.
// A second switch runs as many sequences that only wait a frame, for scale.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace NorvoBench
{
    // A clip read from timeline text, as the player reads a clip's timeline asset; until then its wake
    // has nothing to build.
    public class BenchClip : CharacterAnimation
    {
        public override void Rebuild()
        {
            if (document != null)
                base.Rebuild();
        }

        public void BuildFrom(string text)
        {
            document = CompTimelineReader.LoadDocument(text);
            RebuildLayers();
            Rebuild();
        }
    }

    public static class TheftBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kColumns = 20;
        const float kClipFrameSeconds = 1f / 30f;

        static BattleController s_Controller;
        static sp2dSpriteCollectionData s_Collection;
        static ShedBC[] s_Carriers;
        static ShedStealAction[] s_Thefts;
        static List<BattleCharacter> s_Targets;
        static bool s_On;
        static int s_Completed;

        // Makes the sprites, the leader and count carriers; returns how many carriers can steal.
        public static int Prepare(int sprites, int count)
        {
            Time.captureFramerate = kCaptureFramerate;
            var eye = new GameObject("Bench Camera");
            eye.transform.position = new Vector3(kColumns / 2, sprites / kColumns / 2, -10);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = kColumns / 2;
            var holder = new GameObject("Bench Sprites");
            s_Collection = holder.AddComponent<sp2dSpriteCollectionData>();
            var material = new Material(Shader.Find(sp2dRuntimeCollectionBuilder.kShaderName));
            s_Collection.materials = new Material[] {material};
            s_Collection.definitions = new sp2dSpriteDefinition[] {Quad("q", material)};
            for (int i = 0; i < sprites; ++i)
                Sprite("Bench Sprite", null).transform.position = new Vector3(i % kColumns, i / kColumns, 0);
            var battle = new GameObject("Bench Battle");
            battle.SetActive(false);
            s_Controller = battle.AddComponent<BattleController>();
            ObjectPool pool = battle.AddComponent<ObjectPool>();
            battle.SetActive(true);
            pool.Preload(GrabberPrefab(), count);
            GameObject item = Sprite(ShedStealAction.kItemSpritePrefab, null).gameObject;
            item.SetActive(false);
            pool.Preload(item, count);
            BattleCharacter leader = Character<BattleCharacter>("Bench Leader", new Vector3(-200f, 0f, 0f), false);
            MakeWorld(leader);
            s_Targets = new List<BattleCharacter> {leader};
            s_Carriers = new ShedBC[count];
            s_Thefts = new ShedStealAction[count];
            int ready = 0;
            for (int i = 0; i < count; ++i)
            {
                ShedBC carrier = Character<ShedBC>("Bench Carrier", new Vector3(40f * i, 50f, 0f), true);
                AddClip(carrier, ShedBC.kFadeClip, 10);
                AddClip(carrier, ShedStealAction.kStealClip, 50);
                s_Carriers[i] = carrier;
                s_Thefts[i] = new GameObject("Bench Theft").AddComponent<ShedStealAction>();
                ready += carrier.animation.HasClip(ShedStealAction.kStealClip) ? 1 : 0;
            }
            return ready;
        }

        static void MakeWorld(BattleCharacter leader)
        {
            var level = new GameObject("Bench Level");
            level.SetActive(false);
            level.AddComponent<LevelLayout>();
            ExplorationManager world = level.AddComponent<ExplorationManager>();
            level.SetActive(true);
            PlayerCharacter member = leader.gameObject.AddComponent<PlayerCharacter>();
            member.combatant = leader;
            world.leader = member;
        }

        static GameObject GrabberPrefab()
        {
            var grabberObject = new GameObject(Grabber.kPrefabName);
            grabberObject.SetActive(false);
            Grabber grabber = grabberObject.AddComponent<Grabber>();
            grabber.arm = Sprite("Arm", grabberObject.transform);
            grabber.hand = Sprite("Hand", grabberObject.transform);
            return grabberObject;
        }

        static sp2dSprite Sprite(string name, Transform parent)
        {
            var spriteObject = new GameObject(name);
            if (parent)
                spriteObject.transform.SetParent(parent, false);
            spriteObject.AddComponent<MeshFilter>();
            spriteObject.AddComponent("MeshRenderer");
            return sp2dSprite.AddComponent<sp2dSprite>(spriteObject, s_Collection, 0);
        }

        static T Character<T>(string name, Vector3 position, bool enemy) where T : BattleCharacter
        {
            var root = new GameObject(name);
            root.SetActive(false);
            if (enemy)
                root.tag = BattleCharacter.kEnemyTag;
            root.transform.position = position;
            var body = new GameObject(name + " Body");
            body.transform.SetParent(root.transform, false);
            body.AddComponent<BoxCollider2D>().size = new Vector2(40f, 60f);
            TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
            CharacterStats stats = root.AddComponent<CharacterStats>();
            stats.values.maxHP = stats.values.currentHP = 100;
            CharacterFacing facing = root.AddComponent<CharacterFacing>();
            T character = root.AddComponent<T>();
            character.animation = animation;
            character.facingSource = facing;
            root.SetActive(true);
            AddClip(character, "Idle", 10);
            return character;
        }

        static void AddClip(BattleCharacter character, string clipName, int frames)
        {
            var clipObject = new GameObject(clipName);
            clipObject.SetActive(false);
            clipObject.transform.SetParent(character.animation.transform, false);
            BenchClip clip = clipObject.AddComponent<BenchClip>();
            clip.playOnStart = false;
            clip.loop = false;
            clipObject.SetActive(true);
            clip.BuildFrom(Timeline(frames));
            character.animation.AddClip(clip);
            character.animation.RenameClip(clipName, clip);
            character.animation.BuildClipTable();
        }

        static string Timeline(int frames)
        {
            string seconds = kClipFrameSeconds.ToString("R", CultureInfo.InvariantCulture);
            string total = (kClipFrameSeconds * frames).ToString("R", CultureInfo.InvariantCulture);
            return "<timeline><settings frameDuration=\"" + seconds + "\" frameCount=\"" + frames + "\" duration=\"" +
                   total + "\"/><composition id=\"1\" width=\"64\" height=\"64\"><settings duration=\"1\" frameCount=\"" +
                   frames + "\"/></composition><compositions></compositions></timeline>";
        }

        // Each carrier starts a theft as soon as its last one has ended; stopped, the moves end where they
        // are, their pooled objects go back and the carriers stand idle in view.
        public static void SetThefts(bool on) { Switch(on, false); }

        // For scale: as many sequences on the battle controller as there are carriers, each doing nothing
        // but wait a frame, the least any move's sequence costs.
        public static void SetBareSequences(bool on) { Switch(on, true); }

        static void Switch(bool on, bool bare)
        {
            if (on == s_On)
                return;
            s_On = on;
            if (on)
            {
                for (int i = 0; i < s_Thefts.Length; ++i)
                    s_Controller.StartCoroutine(bare ? BareSequence() : Thefts(i));
                return;
            }
            s_Controller.StopAllCoroutines();
            Lerpwork.Kill();
            for (int i = 0; i < s_Thefts.Length; ++i)
            {
                s_Thefts[i].StopAllCoroutines();
                if (BattleAction.running.Contains(s_Thefts[i]))
                    s_Thefts[i].Finish();
                s_Carriers[i].StopSequence(false);
                s_Carriers[i].ResetForBattle();
            }
        }

        static IEnumerator BareSequence()
        {
            while (true)
                yield return null;
        }

        static IEnumerator Thefts(int i)
        {
            while (true)
            {
                s_Thefts[i].Begin(s_Carriers[i], s_Targets, s_Controller, null);
                yield return s_Controller.StartCoroutine(s_Thefts[i].Perform());
                s_Thefts[i].Finish();
                ++s_Completed;
            }
        }

        // Thefts run to their end so far.
        public static int Completed() { return s_Completed; }

        static sp2dSpriteDefinition Quad(string name, Material material)
        {
            var definition = new sp2dSpriteDefinition();
            definition.name = name;
            definition.material = material;
            definition.positions = new Vector3[] {new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0),
                                                  new Vector3(1, 1, 0)};
            definition.uvs = new Vector2[] {new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1)};
            definition.indices = new int[] {0, 3, 1, 2, 3, 0};
            definition.bounds = new Vector3[] {new Vector3(0.5f, 0.5f, 0), new Vector3(1, 1, 0)};
            definition.untrimmedBounds = definition.bounds;
            return definition;
        }
    }
}
