// The enemy-move benchmark's battle screen: 200 plain sprites as its stage and a battle of three party
// members against three enemies before one orthographic camera, every fighter a drawn sprite whose timeline
// clip plays (idle, walk, attack, block), with the pooled tap star, marker and floating numbers (back in the
// pool after a second) the move uses. The switch starts the enemy move (the first enemy runs up to a member,
// strikes behind a block window and runs back, over and over) or stops it and puts the fighters back where
// they stood, idle: the same screen either way.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace NorvoBench
{
    // A clip built from timeline text rather than a text asset (the benchmark has no asset files).
    public class BenchClip : CharacterAnimation
    {
        public static string nextTimeline;

        public override void Rebuild()
        {
            if (!timelineAsset && document == null && nextTimeline != null)
                document = CompTimelineReader.LoadDocument(nextTimeline);
            base.Rebuild();
        }
    }

    // Runs the enemy's strike again as soon as it has ended.
    public class BenchMoveLoop : MonoBehaviour
    {
        public BattleController controller;
        public BattleCharacter enemy;
        public BattleCharacter target;
        public StrikeAction move;
        public int moves;

        public IEnumerator Loop()
        {
            while (true)
            {
                move.Begin(enemy, new List<BattleCharacter> {target}, controller, null);
                yield return controller.StartCoroutine(move.Perform());
                move.Finish();
                ++moves;
            }
        }
    }

    public static class EnemyMoveBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kSide = 3;
        const int kBackdropSprites = 200;
        const int kColumns = 20;
        const int kSpritePixels = 16;
        const float kFighterScale = 8f;
        const float kFrameSeconds = 1f / 30f; // the clips' frames
        const int kIdleFrames = 20;
        const int kAttackFrames = 40;
        const int kHitFrame = 24;
        const int kHitPoints = 1000000; // the struck member never falls

        static sp2dSpriteCollectionData s_Collection;
        static BattleController s_Controller;
        static readonly List<BattleCharacter> s_Fighters = new List<BattleCharacter>();
        static readonly List<Vector3> s_Places = new List<Vector3>();
        static BenchMoveLoop s_Loop;
        static Coroutine s_Running;

        // Makes the battle screen; returns the number of fighters in the battle.
        public static int Prepare()
        {
            Time.captureFramerate = kCaptureFramerate;
            NorvoEngine.Random.seed = 141;
            var eye = new GameObject("Bench Camera");
            eye.transform.position = new Vector3(0f, 0f, -500f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 240f;
            s_Collection = WhiteSquares();
            // The stage behind the fighters, as the other battle screens' benchmarks draw it.
            for (int i = 0; i < kBackdropSprites; ++i)
                Look("Bench Backdrop", null, 2f).transform.position =
                    new Vector3(-304f + 32f * (i % kColumns), -160f + 32f * (i / kColumns), 10f);
            var battleObject = new GameObject("Bench Battle");
            s_Controller = battleObject.AddComponent<BattleController>();
            ObjectPool pool = battleObject.AddComponent<ObjectPool>();
            pool.Preload(Piece<TapStar>(BattleAction.kTapStarPrefab), 2);
            pool.Preload(Piece<TargetMarker>(BattleAction.kMarkerPrefab), 2);
            pool.Preload(Number(DamageCalculator.kDamageNumberPrefab), 2);
            pool.Preload(Number(DamageCalculator.kCriticalNumberPrefab), 2);
            var party = new List<PlayerCharacter>();
            Character[] who = {Character.Hero, Character.Sage, Character.Warden};
            var enemies = new List<BattleCharacter>();
            for (int i = 0; i < kSide; ++i)
            {
                Vector3 place = new Vector3(-260f + 60f * i, -120f + 70f * i, 0f);
                BattleCharacter member = Fighter("Bench Member", place, false);
                PlayerCharacter character = member.gameObject.AddComponent<PlayerCharacter>();
                character.character = who[i];
                character.combatant = member;
                party.Add(character);
                enemies.Add(Fighter("Bench Enemy", new Vector3(260f - 60f * i, -120f + 70f * i, 0f), true));
            }
            s_Controller.StartBattle(party, new BattleSetup {enemies = enemies}, null, null, true);
            s_Loop = battleObject.AddComponent<BenchMoveLoop>();
            s_Loop.controller = s_Controller;
            s_Loop.enemy = enemies[0];
            s_Loop.target = party[1].combatant;
            s_Loop.move = new GameObject("Bench Strike").AddComponent<StrikeAction>();
            s_Loop.move.hitFrame = kHitFrame;
            return s_Controller.PartyCombatants.Count + s_Controller.Enemies.Count;
        }

        // On: the enemy's strikes run one after another. Off: no move; everybody back in place, idle.
        public static void SetMoving(bool moving)
        {
            if (s_Running != null)
            {
                s_Controller.StopAllCoroutines();
                s_Running = null;
                s_Loop.move.Finish();
                BattleAction.running.Clear();
            }
            for (int i = 0; i < s_Fighters.Count; ++i)
            {
                BattleCharacter fighter = s_Fighters[i];
                if (fighter.movement)
                    fighter.movement.StopMovement();
                fighter.transform.position = s_Places[i];
                fighter.facingSource.SetFacing(fighter.CompareTag(BattleCharacter.kEnemyTag) ? Direction.Left
                                                                                            : Direction.Right);
                fighter.stats.values.currentHP = kHitPoints;
                fighter.animation.SetRepeat(true);
                fighter.animation.PlayDefault(true);
            }
            if (moving)
                s_Running = s_Controller.StartCoroutine(s_Loop.Loop());
        }

        // Strikes ended so far.
        public static int Moves() { return s_Loop.moves; }

        static BattleCharacter Fighter(string name, Vector3 position, bool enemy)
        {
            var root = new GameObject(name);
            root.SetActive(false);
            if (enemy)
                root.tag = BattleCharacter.kEnemyTag;
            root.transform.position = position;
            var body = new GameObject(name + " Body");
            body.transform.SetParent(root.transform, false);
            BoxCollider2D box = body.AddComponent<BoxCollider2D>();
            box.size = new Vector2(kSpritePixels * kFighterScale, kSpritePixels * kFighterScale);
            sp2dSprite sprite = Look(name, body.transform, kFighterScale);
            TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
            animation.sprite = sprite;
            animation.SetTintColor(enemy ? new Color(1f, 0.3f, 0.3f, 1f) : new Color(0.3f, 0.5f, 1f, 1f));
            CharacterStats stats = root.AddComponent<CharacterStats>();
            stats.values.maxHP = stats.values.currentHP = kHitPoints;
            stats.values.attack = 10;
            CharacterFacing facing = root.AddComponent<CharacterFacing>();
            MovementControls movement = root.AddComponent<MovementControls>();
            movement.animation = animation;
            movement.facing = facing;
            BattleCharacter character = root.AddComponent<BattleCharacter>();
            character.animation = animation;
            character.facingSource = facing;
            character.movement = movement;
            root.SetActive(true);
            AddClip(character, BattleController.kDefaultClip, kIdleFrames, true);
            AddClip(character, MovementControls.kWalkClip, kIdleFrames, true);
            AddClip(character, enemy ? StrikeAction.kAttackClip : BattleAction.kBlockClip, kAttackFrames, false);
            facing.SetFacing(enemy ? Direction.Left : Direction.Right);
            animation.PlayDefault(true);
            s_Fighters.Add(character);
            s_Places.Add(position);
            return character;
        }

        static void AddClip(BattleCharacter character, string clipName, int frames, bool loop)
        {
            var holder = new GameObject(clipName);
            holder.SetActive(false);
            holder.transform.SetParent(character.animation.transform, false);
            BenchClip.nextTimeline = Timeline(frames);
            BenchClip clip = holder.AddComponent<BenchClip>();
            clip.playOnStart = false;
            clip.loop = loop;
            holder.SetActive(true);
            BenchClip.nextTimeline = null;
            character.animation.AddClip(clip);
            character.animation.RenameClip(clipName, clip);
            character.animation.BuildClipTable();
        }

        // A timeline of frames frames with no layers: it only counts its frames.
        static string Timeline(int frames)
        {
            string seconds = kFrameSeconds.ToString("R", CultureInfo.InvariantCulture);
            string total = (kFrameSeconds * frames).ToString("R", CultureInfo.InvariantCulture);
            return "<timeline><settings frameDuration=\"" + seconds + "\" frameCount=\"" + frames + "\" duration=\"" +
                   total + "\"/><composition id=\"1\" width=\"64\" height=\"64\"><settings duration=\"1\" frameCount=\"" +
                   frames + "\"/></composition><compositions></compositions></timeline>";
        }

        static GameObject Piece<T>(string name) where T : Component
        {
            var piece = new GameObject(name);
            piece.SetActive(false);
            Look(name, piece.transform, 4f);
            piece.AddComponent<T>();
            return piece;
        }

        // A floating number back in the pool after a second. Its text mesh has no font: its text is
        // kept and updated, no glyphs are drawn.
        static GameObject Number(string name)
        {
            var number = new GameObject(name);
            number.SetActive(false);
            number.AddComponent<MeshFilter>();
            number.AddComponent("MeshRenderer");
            number.AddComponent<sp2dTextMesh>();
            TimedRemoval removal = number.AddComponent<TimedRemoval>();
            removal.mode = TimedRemoval.kModePool;
            return number;
        }

        static sp2dSprite Look(string name, Transform parent, float scale)
        {
            var look = new GameObject(name + " Sprite");
            if (parent)
                look.transform.SetParent(parent, false);
            look.AddComponent<MeshFilter>();
            look.AddComponent("MeshRenderer");
            sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, s_Collection, 0);
            sprite.SetScale(new Vector3(scale, scale, 1f));
            return sprite;
        }

        // One white square of kSpritePixels, centred on its object.
        static sp2dSpriteCollectionData WhiteSquares()
        {
            var holder = new GameObject("Bench Sprites");
            var collection = holder.AddComponent<sp2dSpriteCollectionData>();
            var material = new Material(Shader.Find(sp2dRuntimeCollectionBuilder.kShaderName));
            collection.materials = new Material[] {material};
            var definition = new sp2dSpriteDefinition();
            definition.name = "square";
            definition.material = material;
            float h = kSpritePixels / 2f;
            definition.positions = new Vector3[] {new Vector3(-h, -h, 0), new Vector3(h, -h, 0), new Vector3(-h, h, 0),
                                                  new Vector3(h, h, 0)};
            definition.uvs = new Vector2[] {new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1)};
            definition.indices = new int[] {0, 3, 1, 2, 3, 0};
            definition.bounds = new Vector3[] {Vector3.zero, new Vector3(kSpritePixels, kSpritePixels, 0)};
            definition.untrimmedBounds = definition.bounds;
            collection.definitions = new sp2dSpriteDefinition[] {definition};
            return collection;
        }
    }
}
