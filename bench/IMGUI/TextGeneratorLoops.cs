// Managed loops over TextGenerator.Populate: a label asked for again with an unchanged string and
// settings, as layout code asks every frame, against the same request after Invalidate.
using NorvoEngine;

namespace NorvoBench
{
    public static class TextGeneratorLoops
    {
        const string kText = "Options: sound on, music off, language English";

        public static TextGenerator MakeGenerator() { return new TextGenerator(); }

        public static TextGenerationSettings MakeSettings()
        {
            var settings = new TextGenerationSettings();
            settings.font = Resources.GetBuiltinResource<Font>("Arial.ttf");
            settings.color = Color.white;
            settings.fontSize = 16;
            settings.lineSpacing = 1;
            settings.richText = true;
            settings.extents = new Vector2(200, 100);
            return settings;
        }

        // False when the layout fails: the benchmark then measures nothing worth reporting.
        public static bool Check(TextGenerator generator, TextGenerationSettings settings)
        {
            generator.Invalidate();
            return generator.Populate(kText, settings) && generator.vertexCount > 0;
        }

        public static void Cached(TextGenerator generator, TextGenerationSettings settings, int count)
        {
            for (int i = 0; i < count; ++i)
                generator.Populate(kText, settings);
        }

        public static void Regenerating(TextGenerator generator, TextGenerationSettings settings, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                generator.Invalidate();
                generator.Populate(kText, settings);
            }
        }
    }
}
