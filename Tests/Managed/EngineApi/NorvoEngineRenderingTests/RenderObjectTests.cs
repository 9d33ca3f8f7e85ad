using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // "OnRenderObject": which camera renders call it, and that what it draws lands in the camera's target.
    [TestFixture]
    public class RenderObjectTests : SceneFixture
    {
        const int kSize = 8;

        [TestFixtureSetUp]
        public void StartGraphics() { Graphics.StartOrIgnore(); }

        [TearDown]
        public void BackToTheScreen() { RenderTexture.active = null; }

        // Notes every call with the camera that rendered; optionally fills the target with a colour.
        public class RenderObjectRecorder : MonoBehaviour
        {
            public readonly List<string> calls = new List<string>();
            public bool started;
            public Material fill;

            void Start() { started = true; }

            void OnRenderObject()
            {
                Assert.IsTrue(started, "Start runs before the first call");
                calls.Add(Camera.current != null ? Camera.current.name : "none");
                if (fill == null)
                    return;
                GL.PushMatrix();
                GL.LoadOrtho();
                fill.SetPass(0);
                GL.Begin(GL.QUADS);
                GL.Vertex3(0, 0, 0);
                GL.Vertex3(1, 0, 0);
                GL.Vertex3(1, 1, 0);
                GL.Vertex3(0, 1, 0);
                GL.End();
                GL.PopMatrix();
            }
        }

        Camera MakeCamera(string name, float depth)
        {
            var camera = (Camera)Make(name).AddComponent(typeof(Camera));
            camera.transform.position = new Vector3(0, 0, -10);
            camera.depth = depth;
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.backgroundColor = Color.black;
            camera.targetTexture = new RenderTexture(kSize, kSize, 16);
            return camera;
        }

        RenderObjectRecorder MakeRecorder()
        {
            return (RenderObjectRecorder)Make("recorder").AddComponent(typeof(RenderObjectRecorder));
        }

        [Test]
        public void EachCameraRenderCallsItOnceExplicitRendersIncluded()
        {
            MakeCamera("first", 0);
            Camera second = MakeCamera("second", 1);
            RenderObjectRecorder recorder = MakeRecorder();
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "first", "second" }, recorder.calls, "one call per camera of the frame");

            recorder.calls.Clear();
            second.Render();
            CollectionAssert.AreEqual(new[] { "second" }, recorder.calls, "an explicit render");

            recorder.calls.Clear();
            second.enabled = false;
            second.Render();
            CollectionAssert.AreEqual(new[] { "second" }, recorder.calls, "a disabled camera rendered from script");

            recorder.calls.Clear();
            second.RenderWithShader(Shader.FindBuiltin("Sprites-Default.shader"), "");
            CollectionAssert.IsEmpty(recorder.calls, "renders with a replacement shader skip it");
        }

        [Test]
        public void ADisabledOrDestroyedBehaviourIsNoLongerCalled()
        {
            Camera camera = MakeCamera("eye", 0);
            RenderObjectRecorder recorder = MakeRecorder();
            Frames.Run(1);
            recorder.calls.Clear();
            recorder.enabled = false;
            camera.Render();
            CollectionAssert.IsEmpty(recorder.calls, "disabled");
            recorder.enabled = true;
            camera.Render();
            Assert.AreEqual(1, recorder.calls.Count, "enabled again");

            Object.DestroyImmediate(recorder);
            camera.Render(); // must not reach the destroyed behaviour
        }

        [Test]
        public void WhatItDrawsLandsInTheCamerasTarget()
        {
            Camera camera = MakeCamera("eye", 0);
            RenderObjectRecorder recorder = MakeRecorder();
            recorder.fill = new Material("Shader \"Tests/Flat\" { SubShader { Pass {\n" +
                                         "  ZTest Always Cull Off ZWrite Off Fog { Mode Off } Color (0, 1, 0, 1)\n" +
                                         "} } }\n");
            Frames.Run(1);
            camera.Render();
            RenderTexture.active = camera.targetTexture;
            Color32[] pixels = PixelChecks.ReadActive(kSize);
            PixelChecks.IsNear(new Color32(0, 255, 0, 255), pixels[4 * kSize + 4], "centre");
        }
    }
}
