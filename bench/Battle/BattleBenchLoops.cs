// The tap-window benchmark's battle screen: 200 plain sprites in a grid before an orthographic camera, a
// battle controller, and 30 actions each holding a tap window open (half of them defensive), so every
// frame each polls the pointer and counts its window down; and the switch that takes the actions out of
// the frame (their behaviours disabled: the same objects, no per-frame update).
using System;
using System.Collections.Generic;
using System.Reflection;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using Object = NorvoEngine.Object;

namespace NorvoBench
{
    public static class BattleBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kColumns = 20;
        const float kEndlessWindow = 1.0e6f; // seconds: never runs out during a run

        static BattleAction[] s_Actions;
        // The shared tap pass's per-frame message, called as the player calls it, for the allocation count.
        static Action s_PassUpdate;

        // Makes the sprites and count actions with open windows; returns how many windows are open.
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
            BattleController controller = new GameObject("Bench Battle").AddComponent<BattleController>();
            s_Actions = new BattleAction[count];
            int open = 0;
            for (int i = 0; i < count; ++i)
            {
                BattleAction action = new GameObject("Bench Action").AddComponent<BattleAction>();
                action.Begin(null, new List<BattleCharacter>(), controller, null);
                action.lenientTaps = true; // opened at Begin: no early failure
                action.OpenTapWindow(kEndlessWindow, i % 2 == 0);
                s_Actions[i] = action;
                open += action.IsWindowOpen() ? 1 : 0;
            }
            Type pass = typeof(BattleAction).Assembly.GetType("Battle.TapWindowPass");
            Object passObject = Object.FindObjectOfType(pass);
            MethodInfo update = pass.GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic);
            s_PassUpdate = (Action)Delegate.CreateDelegate(typeof(Action), passObject, update);
            return open;
        }

        public static void SetPolling(bool polling)
        {
            foreach (BattleAction action in s_Actions)
                action.enabled = polling;
        }

        // The actions' per-frame polls alone, frames times.
        public static void PollWindows(int frames)
        {
            Action update = s_PassUpdate;
            for (int f = 0; f < frames; ++f)
                update();
        }

        // Windows still open (none ran out, none was answered).
        public static int OpenWindows()
        {
            int open = 0;
            foreach (BattleAction action in s_Actions)
                open += action.IsWindowOpen() ? 1 : 0;
            return open;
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
