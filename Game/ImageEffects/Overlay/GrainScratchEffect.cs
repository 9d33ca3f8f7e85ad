using NorvoEngine;

namespace ImageEffects
{
    // Overlays a grain texture at a random offset every frame and a scratch texture that jumps to a new
    // random place at random intervals, with random strengths from the configured ranges.
    public class GrainScratchEffect : MonoBehaviour
    {
        public Texture grainImage;
        public Texture scratchImage;
        public Shader baseNoiseShader;
        public Shader channelNoiseShader;
        Material baseNoiseMaterial = null;
        Material channelNoiseMaterial = null;
        public bool singleChannel = true;
        bool channelUnsupported = false;
        public float grainStrengthMin = 0.1f;   // 0..5
        public float grainStrengthMax = 0.2f;   // 0..5
        public float grainScale = 2.0f;         // screen pixels per grain texel, 0.1..50
        public float scratchStrengthMin = 0.05f; // 0..5
        public float scratchStrengthMax = 0.25f; // 0..5
        public float scratchRate = 10f;          // changes a second on average, 1..30
        public float scratchWobble = 0.01f;      // 0..1
        float scratchHold = 0f;                  // seconds until the scratch moves
        float scratchX = 0f;
        float scratchY = 0f;

        const string kGrainTexture = "_GrainTex";
        const string kScratchTexture = "_ScratchTex";
        const string kGrainOffsetScale = "_GrainOffsetScale";
        const string kScratchOffsetScale = "_ScratchOffsetScale";
        const string kStrengths = "_Strengths";

        void Start()
        {
            if (!SystemInfo.supportsImageEffects)
            {
                enabled = false;
                return;
            }
            if (baseNoiseShader == null || channelNoiseShader == null)
            {
                Debug.Log("A noise shader is not assigned: the grain and scratch effect is disabled.");
                enabled = false;
                return;
            }
            if (!baseNoiseShader.isSupported)
            {
                enabled = false;
                return;
            }
            if (!channelNoiseShader.isSupported)
                channelUnsupported = true;
        }

        public Material material
        {
            get
            {
                if (baseNoiseMaterial == null)
                {
                    baseNoiseMaterial = new Material(baseNoiseShader);
                    baseNoiseMaterial.hideFlags = HideFlags.HideAndDontSave;
                }
                if (channelNoiseMaterial == null && !channelUnsupported)
                {
                    channelNoiseMaterial = new Material(channelNoiseShader);
                    channelNoiseMaterial.hideFlags = HideFlags.HideAndDontSave;
                }
                return channelUnsupported || singleChannel ? baseNoiseMaterial : channelNoiseMaterial;
            }
        }

        void OnDisable()
        {
            if (baseNoiseMaterial)
                DestroyImmediate(baseNoiseMaterial);
            if (channelNoiseMaterial)
                DestroyImmediate(channelNoiseMaterial);
        }

        public void ClampSettings()
        {
            grainStrengthMin = Mathf.Clamp(grainStrengthMin, 0f, 5f);
            grainStrengthMax = Mathf.Clamp(grainStrengthMax, 0f, 5f);
            scratchStrengthMin = Mathf.Clamp(scratchStrengthMin, 0f, 5f);
            scratchStrengthMax = Mathf.Clamp(scratchStrengthMax, 0f, 5f);
            scratchRate = Mathf.Clamp(scratchRate, 1f, 30f);
            scratchWobble = Mathf.Clamp(scratchWobble, 0f, 1f);
            grainScale = Mathf.Clamp(grainScale, 0.1f, 50f);
        }

        // The random numbers are drawn in a fixed order: a seeded generator replays the same overlay.
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            ClampSettings();
            if (scratchHold <= 0f)
            {
                scratchHold = Random.value * 2f / scratchRate;
                scratchX = Random.value;
                scratchY = Random.value;
            }
            scratchHold -= Time.deltaTime;
            Material m = material;
            m.SetTexture(kGrainTexture, grainImage);
            m.SetTexture(kScratchTexture, scratchImage);
            float s = 1f / grainScale;
            float grainX = Random.value;
            float grainY = Random.value;
            m.SetVector(kGrainOffsetScale, new Vector4(grainX, grainY, (float)Screen.width / (float)grainImage.width * s,
                                                       (float)Screen.height / (float)grainImage.height * s));
            float wobbleX = Random.value * scratchWobble;
            float wobbleY = Random.value * scratchWobble;
            m.SetVector(kScratchOffsetScale,
                        new Vector4(scratchX + wobbleX, scratchY + wobbleY, (float)Screen.width / (float)scratchImage.width,
                                    (float)Screen.height / (float)scratchImage.height));
            float grainStrength = Random.Range(grainStrengthMin, grainStrengthMax);
            float scratchStrength = Random.Range(scratchStrengthMin, scratchStrengthMax);
            m.SetVector(kStrengths, new Vector4(grainStrength, scratchStrength, 0f, 0f));
            Graphics.Blit(source, destination, m);
        }
    }
}
