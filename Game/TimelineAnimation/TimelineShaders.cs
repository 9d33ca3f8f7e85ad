using System.Collections.Generic;
using NorvoEngine;

namespace TimelineAnimation
{
    // The five shaders timeline materials use, found once per process and never cleared. A layer picks
    // one by index: 2 by default, 4 for the additive blend mode.
    public static class TimelineShaders
    {
        static readonly string[] kNames = {
            "Timeline/Opaque",
            "Timeline/Cutout",
            "Timeline/Alpha Blended",
            "Timeline/Multiply",
            "Timeline/Additive",
        };
        public const int kBlendShaderIndex = 4;
        // Shaders whose names start so are internal and not offered.
        const string kHiddenPrefix = "Hidden/";

        static Shader[] shaders;
        static string[] names;

        public static string BlendShaderName { get { return kNames[kBlendShaderIndex]; } }

        // A name the engine cannot find leaves a null entry.
        public static Shader[] GetShaders()
        {
            if (shaders == null)
            {
                shaders = new Shader[kNames.Length];
                for (int i = 0; i < kNames.Length; ++i)
                    shaders[i] = Shader.Find(kNames[i]);
            }
            return shaders;
        }

        public static Shader GetShader(int index)
        {
            Shader[] table = GetShaders();
            return index >= 0 && index < table.Length ? table[index] : null;
        }

        public static string[] GetShaderNames()
        {
            if (names == null)
            {
                var usable = new List<string>();
                foreach (Shader shader in GetShaders())
                {
                    string shaderName = shader ? shader.name : null;
                    if (!string.IsNullOrEmpty(shaderName) && !shaderName.StartsWith(kHiddenPrefix))
                        usable.Add(shaderName);
                }
                names = usable.ToArray();
            }
            return names;
        }
    }
}
