// The HUD benchmark's battle screen: 200 plain sprites before an orthographic camera, a battle controller
// and a party of five, and the battle HUD bar over it: the point counter (its number and badge text, its
// flash sprite) and four portraits of the members after the leader, each with its face, hit-point text
// and health bar, idle (no count-up, no timed face). The switch shows or hides the HUD bar (the same
// objects either way; hidden, the bar's object is inactive).
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoBench
{
    public static class HudBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kColumns = 20;
        const int kMembers = 5;

        static BattleHud s_Hud;

        // Makes the screen and the HUD; returns the number of portraits with a member.
        public static int Prepare(int sprites)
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
                Sprite("Bench Sprite", collection, null, new Vector3(i % kColumns, i / kColumns, 0));
            new GameObject("Bench Battle").AddComponent<BattleController>();
            var party = new List<PlayerCharacter>();
            Character[] who = {Character.Hero, Character.Sage, Character.Warden, Character.Rogue, Character.Hero};
            for (int i = 0; i < kMembers; ++i)
            {
                var member = new GameObject("Bench Member");
                member.SetActive(false);
                CharacterStats stats = member.AddComponent<CharacterStats>();
                stats.values.maxHP = stats.values.currentHP = 30;
                member.AddComponent<BattleCharacter>().stats = stats;
                PlayerCharacter character = member.AddComponent<PlayerCharacter>();
                character.character = who[i];
                member.SetActive(true);
                party.Add(character);
            }

            var bar = new GameObject("Bench Hud");
            bar.SetActive(false);
            bar.transform.position = new Vector3(kColumns / 2, sprites / kColumns / 2 + 8, -1);
            s_Hud = bar.AddComponent<BattleHud>();
            var counterObject = new GameObject("Bench Points");
            counterObject.transform.SetParent(bar.transform, false);
            PointCounter counter = counterObject.AddComponent<PointCounter>();
            counter.countText = Text("Bench Count", counterObject.transform);
            counter.colourText = counter.countText;
            counter.popupText = Text("Bench Badge", counterObject.transform);
            counter.popupText.gameObject.SetActive(false);
            counter.flashSprite = Sprite("Bench Flash", collection, counterObject.transform, Vector3.zero);
            counter.face = Sprite("Bench Companion", collection, counterObject.transform, new Vector3(1, 0, 0));
            s_Hud.pointCounter = counter;
            for (int i = 0; i < kMembers - 1; ++i)
            {
                var portraitObject = new GameObject("Bench Portrait");
                portraitObject.transform.SetParent(bar.transform, false);
                portraitObject.transform.localPosition = new Vector3(3 + 3 * i, 0, 0);
                PartyPortrait portrait = portraitObject.AddComponent<PartyPortrait>();
                portrait.face = Sprite("Bench Face", collection, portraitObject.transform, Vector3.zero);
                portrait.hpText = Text("Bench HP", portraitObject.transform);
                portrait.healthBar = portraitObject.AddComponent<HealthBarFollower>();
                portrait.healthBar.gauge = Sprite("Bench Gauge", collection, portraitObject.transform, new Vector3(0, -1, 0));
                s_Hud.portraits.Add(portrait);
            }
            bar.SetActive(true);
            s_Hud.SetParty(party);
            s_Hud.pointCounter.SetPoints(5);
            int shown = 0;
            foreach (PartyPortrait portrait in s_Hud.portraits)
                shown += portrait.GetMember() ? 1 : 0;
            return shown;
        }

        public static void SetHudShown(bool shown) { s_Hud.gameObject.SetActive(shown); }

        static sp2dSprite Sprite(string name, sp2dSpriteCollectionData collection, Transform parent, Vector3 place)
        {
            var spriteObject = new GameObject(name);
            if (parent)
                spriteObject.transform.SetParent(parent, false);
            spriteObject.transform.localPosition = place;
            spriteObject.AddComponent<MeshFilter>();
            spriteObject.AddComponent("MeshRenderer");
            return sp2dSprite.AddComponent<sp2dSprite>(spriteObject, collection, 0);
        }

        // A text mesh without a font: its text is kept and updated, no glyphs are drawn.
        static sp2dTextMesh Text(string name, Transform parent)
        {
            var textObject = new GameObject(name);
            textObject.transform.SetParent(parent, false);
            textObject.AddComponent<MeshFilter>();
            textObject.AddComponent("MeshRenderer");
            return textObject.AddComponent<sp2dTextMesh>();
        }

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
