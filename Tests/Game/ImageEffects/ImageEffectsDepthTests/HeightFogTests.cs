using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The height fog's corner rays, the values it sends and the quad whose vertices name their rays.
    [TestFixture]
    public class HeightFogTests : EffectFixture
    {
        // A fog shader whose quad picks its corner's ray by the vertex's z and flattens the quad, as the fog
        // shader does, writing the colour expression over the ray and the uniforms given.
        static Shader FogShader(string uniforms, string colour)
        {
            return new Material(@"Shader ""Test/Fog"" { SubShader { Pass { ZTest Always Cull Off ZWrite Off
 Program ""vp"" { SubProgram { Bind ""vertex"" Vertex ""!!GLES
varying highp vec3 ray;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _FrustumCornersWS;
void main() {
  int row = int(_glesVertex.z + 0.5);
  ray = vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
" + uniforms + @"
void main() { gl_FragColor = " + colour + @"; }
#endif
"" } } } } }").shader;
        }

        // The ray's length / 2000, whether it points left (green) and whether up (blue).
        // The ray's length / 2000, whether it points left (green) and whether up (blue).
        static Shader Rays()
        {
            return FogShader("", "vec4(length(ray) / 2000.0, step(ray.x, 0.0), step(0.0, ray.y), 1.0)");
        }

        HeightFogEffect Fog(Shader shader)
        {
            var fog = OnCamera<HeightFogEffect>();
            fog.fogShader = shader;
            Assert.IsTrue(shader.isSupported, "the test shader compiles");
            Camera eye = fog.camera;
            eye.nearClipPlane = 0.3f;
            eye.farClipPlane = 1000f;
            eye.fieldOfView = 60f;
            eye.aspect = 1.5f;
            return fog;
        }

        // Near 0.3, far 1000, 60 degrees, aspect 1.5: |topLeft| = sqrt(0.1875) x 0.3, each ray 1443.4 long
        // (0.7217 of 2000: 184); the quad's corners carry z 3, 2, 1, 0 from the bottom left round to the top
        // left, so the top left shows the top-left ray and the bottom right the bottom-right one.
        [Test]
        public void EachCornerOfTheQuadCarriesItsRay()
        {
            HeightFogEffect fog = Fog(Rays());
            RenderTexture destination = Pixels.Target(48, 32, Color.black);
            Effect.Render(fog, Pixels.Target(48, 32, Color.black), destination);
            Pixels.Near(new Color32(184, 255, 255, 255), Pixels.At(destination, 0, 31), "top left");
            Pixels.Near(new Color32(184, 0, 255, 255), Pixels.At(destination, 47, 31), "top right");
            Pixels.Near(new Color32(184, 0, 0, 255), Pixels.At(destination, 47, 0), "bottom right");
            Pixels.Near(new Color32(184, 255, 0, 255), Pixels.At(destination, 0, 0), "bottom left");
            Assert.AreEqual(1.5f, fog.cameraAspect);
            Assert.AreEqual(0.3f, fog.cameraNear);
        }

        // Start 200: (1 / 200, 1443.38 - 200) = (0.005, 1243.38), written x 100 and as (y - 1243) x 2 (0.75);
        // the height vector (base 0, 1 / 100) and the density 0.01, written x 10 and x 50.
        [Test]
        public void TheStartDistanceHeightAndDensityAreSentAsTheFogNeedsThem()
        {
            HeightFogEffect fog = Fog(FogShader(
                "uniform highp vec4 _StartDistance; uniform highp vec4 _Y; uniform highp float _GlobalDensity;",
                "vec4(_StartDistance.x * 100.0, (_StartDistance.y - 1243.0) * 2.0, _Y.y * 10.0 + _Y.x, _GlobalDensity * 50.0)"));
            RenderTexture destination = Pixels.Target(48, 32, Color.black);
            Effect.Render(fog, Pixels.Target(48, 32, Color.black), destination);
            Pixels.Near(new Color32(128, 192, 26, 128), Pixels.At(destination, 24, 16), "fog values");
        }

        [Test]
        public void TheFogAsksForTheCamerasDepthTexture()
        {
            HeightFogEffect fog = Fog(Rays());
            fog.camera.depthTextureMode = DepthTextureMode.DepthNormals;
            Assert.IsTrue(fog.VerifyResources());
            Assert.AreEqual(DepthTextureMode.Depth | DepthTextureMode.DepthNormals, fog.camera.depthTextureMode);
        }
    }
}
