// The spear benchmark's battle screen: 200 plain sprites in a grid before an orthographic camera, eight
// enemies with their body boxes, and 20 still spears in flight, each testing a circle for enemies every
// frame (half of them over an enemy they have already reported); and the switch that takes the spears
// out of the frame (their behaviours disabled: the same objects, no per-frame update).
using System;
using System.Reflection;
using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoBench
{
    public static class SpearBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kColumns = 20;
        const int kEnemies = 8;

        static VessaSpear[] s_Spears;
        static Action[] s_Updates;
        static int s_Reports;

        // Makes the sprites, the enemies and count spears; returns how many are flying.
        public static int Prepare(int sprites, int count)
        {
            Time.captureFramerate = kCaptureFramerate;
            var eye = new GameObject("Bench Camera");
            eye.transform.position = new Vector3(kColumns / 2, sprites / kColumns / 2, -10);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = kColumns / 2;
            var holder = new GameObject("Bench Sprites");
            var collection = holder.AddComponent<sp2dSpriteCollectionData>();
            var material = new Material(Shader.Find(sp2dRuntimeCollectionBuilder.kShaderName));
            collection.materials = new Material[] {material};
            collection.definitions = new sp2dSpriteDefinition[] {Quad("q", material)};
            for (int i = 0; i < sprites; ++i)
            {
                var spriteObject = new GameObject("Bench Sprite");
                spriteObject.transform.position = new Vector3(i % kColumns, i / kColumns, 0);
                spriteObject.AddComponent<MeshFilter>();
                spriteObject.AddComponent("MeshRenderer");
                sp2dSprite.AddComponent(spriteObject, collection, 0);
            }
            for (int i = 0; i < kEnemies; ++i)
                MakeEnemy(new Vector3(100f * i, 0f, 0f));
            s_Spears = new VessaSpear[count];
            s_Updates = new Action[count];
            MethodInfo update = typeof(VessaSpear).GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic);
            int flying = 0;
            for (int i = 0; i < count; ++i)
            {
                var spearObject = new GameObject("Bench Spear");
                spearObject.SetActive(false);
                // Even spears sit on an enemy (reported once, then only tested), odd ones between enemies.
                spearObject.transform.position = new Vector3(100f * (i % kEnemies) + (i % 2 == 0 ? 0f : 50f), 0f, 0f);
                VessaSpear spear = spearObject.AddComponent<VessaSpear>();
                spear.CharacterHit += c => ++s_Reports;
                spearObject.SetActive(true);
                spear.SetFlying(true);
                s_Spears[i] = spear;
                s_Updates[i] = (Action)Delegate.CreateDelegate(typeof(Action), spear, update);
                flying += spear.IsFlying() ? 1 : 0;
            }
            return flying;
        }

        static void MakeEnemy(Vector3 position)
        {
            var root = new GameObject("Bench Enemy");
            root.SetActive(false);
            root.tag = BattleCharacter.kEnemyTag;
            root.transform.position = position;
            var body = new GameObject("Bench Enemy Body");
            body.transform.SetParent(root.transform, false);
            body.AddComponent<BoxCollider2D>().size = new Vector2(40f, 60f);
            CharacterStats stats = root.AddComponent<CharacterStats>();
            stats.values.maxHP = stats.values.currentHP = 100;
            root.AddComponent<CharacterFacing>();
            BattleCharacter character = root.AddComponent<BattleCharacter>();
            character.facingSource = root.GetComponent<CharacterFacing>();
            root.SetActive(true);
        }

        // Disabling a spear ends its flight, so switching them back on sets them flying again.
        public static void SetFlying(bool flying)
        {
            foreach (VessaSpear spear in s_Spears)
            {
                spear.enabled = flying;
                if (flying)
                    spear.SetFlying(true);
            }
        }

        public static void UpdateSpears(int frames)
        {
            Action[] updates = s_Updates;
            for (int f = 0; f < frames; ++f)
                for (int i = 0; i < updates.Length; ++i)
                    updates[i]();
        }

        // Characters reported so far: one per spear over an enemy for each flight.
        public static int Reports() { return s_Reports; }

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
