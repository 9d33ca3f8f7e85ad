using System.Reflection;
using System.Runtime.CompilerServices;
using System.Text;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The capability record the effects ask, replaced for a test and put back after it.
    static class DeviceLimits
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Replace(bool depthFormat, bool halfFloatFormat, int shaderLevel, bool computeShaders);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AllowVolumeTextures(bool allow);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Restore();
        // The texture answers a negative texel height, as a target the device keeps upside down does.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StoreUpsideDown(RenderTexture texture);
    }

    // The engine's pool of temporary render textures.
    static class TemporaryTextures
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int InUse();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Created();
        // Frees the released ones: what a frame takes next is all made anew and counted by Created.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DropFree();
    }

    // Shaders whose passes write a colour of the test's choosing: each pass is "state|colour expression",
    // the expression in GLSL over uv (the quad's texture coordinate), tap0 (the first multi-tap set), the
    // source _MainTex and the uniforms given.
    static class TestShaders
    {
        public static Shader Make(string uniforms, params string[] passes)
        {
            var text = new StringBuilder("Shader \"Test/Effect\" { Properties { _MainTex (\"\", 2D) = \"white\" {} } SubShader {\n");
            foreach (string pass in passes)
            {
                string[] parts = pass.Split('|');
                string body = "varying highp vec2 uv;\nvarying highp vec2 tap0;\n#ifdef VERTEX\n"
                              + "attribute highp vec4 _glesVertex;\nattribute highp vec4 _glesMultiTexCoord0;\n"
                              + "uniform highp mat4 glstate_matrix_mvp;\n"
                              + "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; tap0 = uv; }\n"
                              + "#endif\n#ifdef FRAGMENT\nuniform sampler2D _MainTex;\n" + uniforms + "\n"
                              + "void main() { gl_FragColor = " + parts[1] + "; }\n#endif\n";
                string sub = "Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 SetTexture [_MainTex] 2D ";
                text.Append("Pass { ZTest Always Cull Off ZWrite Off Fog { Mode Off } " + parts[0] + "\n Program \"vp\" {\n");
                text.Append("SubProgram { " + sub + "\"!!GLES\n" + body + "\" }\n");
                text.Append("SubProgram { " + sub + "\"!!GLES3\n" + body + "\" }\n");
                text.Append("} }\n");
            }
            text.Append("} }\n");
            Shader shader = new Material(text.ToString()).shader;
            Assert.IsTrue(shader.isSupported, "the test shader compiles");
            return shader;
        }
    }

    static class Pixels
    {
        public static RenderTexture Target(int width, int height, Color fill)
        {
            var target = new RenderTexture(width, height, 0);
            RenderTexture.active = target;
            GL.Clear(false, true, fill);
            return target;
        }

        public static Color32 At(RenderTexture target, int x, int y)
        {
            RenderTexture.active = target;
            var read = new Texture2D(target.width, target.height, TextureFormat.ARGB32, false);
            read.ReadPixels(new Rect(0, 0, target.width, target.height), 0, 0, false);
            return read.GetPixels32()[y * target.width + x];
        }

        // Each channel within 2 of 255 of the expected value.
        public static void Near(Color32 expected, Color32 actual, string what)
        {
            string where = string.Format("{0}: ({1}, {2}, {3}, {4})", what, actual.r, actual.g, actual.b, actual.a);
            Assert.LessOrEqual(System.Math.Abs(expected.r - actual.r), 2, where + " r");
            Assert.LessOrEqual(System.Math.Abs(expected.g - actual.g), 2, where + " g");
            Assert.LessOrEqual(System.Math.Abs(expected.b - actual.b), 2, where + " b");
            Assert.LessOrEqual(System.Math.Abs(expected.a - actual.a), 2, where + " a");
        }
    }

    // Engine messages and private state of an effect, as the engine reaches them by name.
    static class Effect
    {
        const BindingFlags kAny = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic;

        public static void Send(object effect, string message, params object[] arguments)
        {
            for (System.Type type = effect.GetType(); type != null; type = type.BaseType)
            {
                MethodInfo method = type.GetMethod(message, kAny | BindingFlags.DeclaredOnly);
                if (method != null)
                {
                    method.Invoke(effect, arguments);
                    return;
                }
            }
            Assert.Fail(effect.GetType().Name + " has no " + message);
        }

        // Draws one frame of the effect and checks that it gave back every temporary it took.
        public static void Render(object effect, RenderTexture source, RenderTexture destination)
        {
            int inUse = TemporaryTextures.InUse();
            Send(effect, "OnRenderImage", source, destination);
            Assert.AreEqual(inUse, TemporaryTextures.InUse(), "temporaries still held after the frame");
        }

        // The centre of the destination after one frame from a black source of that size.
        public static Color32 CentreAfterFrame(object effect, int width, int height)
        {
            RenderTexture destination = Pixels.Target(width, height, Color.black);
            Render(effect, Pixels.Target(width, height, Color.black), destination);
            return Pixels.At(destination, width / 2, height / 2);
        }

        public static T Field<T>(object effect, string name)
        {
            for (System.Type type = effect.GetType(); type != null; type = type.BaseType)
            {
                FieldInfo field = type.GetField(name, kAny | BindingFlags.Static | BindingFlags.DeclaredOnly);
                if (field != null)
                    return (T)field.GetValue(effect);
            }
            Assert.Fail(effect.GetType().Name + " has no field " + name);
            return default(T);
        }
    }

    // A fixture on a started device, with the capability record put back after every test.
    public class EffectFixture : SceneFixture
    {
        [TestFixtureSetUp]
        public void StartGraphics() { Graphics.StartOrIgnore(); }

        [TearDown]
        public void PutBackTheDevice()
        {
            DeviceLimits.Restore();
            RenderTexture.active = null;
            Time.captureFramerate = 0;
        }

        // The frames that follow last exactly 1 / rate seconds.
        protected static void FramesAt(int rate)
        {
            Time.captureFramerate = rate;
            Frames.Run(1);
        }

        protected T OnCamera<T>() where T : Component
        {
            GameObject eye = Make("Effect Camera");
            eye.AddComponent<Camera>();
            return eye.AddComponent<T>();
        }
    }
}
