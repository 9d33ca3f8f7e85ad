// The text-fitter benchmark's screen: 200 text meshes in a grid before an orthographic camera, each with
// a TextWidthFitter whose text never changes after the first fit, and the switch that takes the fitters
// out of the frame (their behaviours disabled: the same objects, no per-frame update).
using System;
using System.Reflection;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using Object = NorvoEngine.Object;

namespace NorvoBench
{
    public static class FlowBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kColumns = 10;
        const float kMaximumWidth = 100f; // the texts are 150 wide: every fitter shrank its text once

        static TextWidthFitter[] s_Fitters;
        // The shared pass's per-frame message, called as the player calls it, for the allocation count.
        static Action s_PassUpdate;

        // Makes the texts and their fitters; returns how many texts were shrunk to fit.
        public static int Prepare(int count)
        {
            Time.captureFramerate = kCaptureFramerate;
            var eye = new GameObject("Bench Camera");
            eye.transform.position = new Vector3(kColumns * 80, count / kColumns * 10, -10);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 320;
            sp2dBitmapFont font = MakeFont();
            s_Fitters = new TextWidthFitter[count];
            int shrunk = 0;
            for (int i = 0; i < count; ++i)
            {
                var holder = new GameObject("Bench Text");
                holder.SetActive(false);
                holder.transform.position = new Vector3(i % kColumns * 160, i / kColumns * 20, 0);
                holder.AddComponent<MeshFilter>();
                holder.AddComponent("MeshRenderer");
                sp2dTextMesh mesh = holder.AddComponent<sp2dTextMesh>();
                mesh.SetFont(font);
                mesh.SetText("FITTED TEXT " + (i % 10) + "AB");
                TextWidthFitter fitter = holder.AddComponent<TextWidthFitter>();
                fitter.maximumWidth = kMaximumWidth;
                holder.SetActive(true);
                mesh.CommitAllPending();
                fitter.Fit();
                shrunk += mesh.GetScale().x < 1f ? 1 : 0;
                s_Fitters[i] = fitter;
            }
            Type pass = typeof(TextWidthFitter).Assembly.GetType("Flow.TextWidthFitterPass");
            Object passObject = Object.FindObjectOfType(pass);
            MethodInfo update = pass.GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic);
            s_PassUpdate = (Action)Delegate.CreateDelegate(typeof(Action), passObject, update);
            return shrunk;
        }

        static sp2dBitmapFont MakeFont()
        {
            var holder = new GameObject("Bench Font");
            var font = holder.AddComponent<sp2dBitmapFont>();
            font.charTable = new sp2dFontChar[128];
            for (int c = 0; c < font.charTable.Length; ++c)
            {
                var glyph = new sp2dFontChar();
                glyph.corner0 = new Vector3(0, 10, 0);
                glyph.corner1 = new Vector3(10, 0, 0);
                glyph.texCoord0 = new Vector3(0, 1, 0);
                glyph.texCoord1 = new Vector3(1, 0, 0);
                glyph.advance = 10;
                font.charTable[c] = glyph;
            }
            font.lineHeight = 12;
            font.texelSize = new Vector2(1, 1);
            font.formatVersion = 1;
            font.material = new Material(Shader.Find(sp2dRuntimeCollectionBuilder.kShaderName));
            var page = new Texture2D(4, 4);
            var white = new Color32[16];
            for (int i = 0; i < white.Length; ++i)
                white[i] = new Color32(255, 255, 255, 255);
            page.SetPixels32(white);
            page.Apply();
            font.material.mainTexture = page;
            return font;
        }

        public static void SetFitting(bool fitting)
        {
            foreach (TextWidthFitter fitter in s_Fitters)
                fitter.enabled = fitting;
        }

        // The fitters' per-frame checks alone (the shared pass's update), frames times.
        public static void CheckFitters(int frames)
        {
            Action update = s_PassUpdate;
            for (int f = 0; f < frames; ++f)
                update();
        }
    }
}
