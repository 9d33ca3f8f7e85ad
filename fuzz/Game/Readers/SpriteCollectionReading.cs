using System;
using System.IO;
using System.Text;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoFuzz
{
    // A sprite collection's definitions as its asset stores them: arrays whose lengths need not agree
    // (positions, uvs, normals, tangents, indices, bounds) and floats of any value. The input is read as a
    // series of definitions, each a length byte per array and then the array's floats or ints. Every
    // sprite kind's counts and fills, run over arrays sized by the counts, must end without an exception.
    public static class SpriteCollectionReading
    {
        const int MaximumDefinitions = 16;
        // Tiled sprites repeat their quad over the dimensions: more tiles than this are not built here.
        const int MaximumTiledVertices = 1 << 16;

        public static string Read(IntPtr data, int size)
        {
            var reader = new BinaryReader(new MemoryStream(FuzzInput.Bytes(data, size)));
            var outcome = new StringBuilder();
            for (int d = 0; d < MaximumDefinitions && reader.BaseStream.Position < reader.BaseStream.Length; ++d)
            {
                sp2dSpriteDefinition definition = MakeDefinition(reader);
                outcome.AppendLine("valid " + definition.IsValid());
                definition.GetBounds();
                definition.GetUntrimmedBounds();
                Vector2 dimensions = new Vector2(Float(reader), Float(reader));
                Vector3 scale = new Vector3(Float(reader), Float(reader), 1.0f);
                BuildAll(definition, dimensions, scale, Float(reader), outcome);
            }
            return outcome.ToString();
        }

        static void BuildAll(sp2dSpriteDefinition definition, Vector2 dimensions, Vector3 scale, float fraction,
                             StringBuilder outcome)
        {
            int vertices, indices;
            Vector3 centre, extents;
            sp2dSpriteGeometry.GetSpriteGeometryCounts(out vertices, out indices, definition);
            outcome.AppendLine(FuzzInput.Magnitude("plain", vertices));
            var positions = new Vector3[vertices + 1];
            var uvs = new Vector2[vertices + 1];
            sp2dSpriteGeometry.SetSpriteGeometry(positions, uvs, new Vector3[vertices + 1], new Vector4[vertices + 1], 1,
                                                 definition, scale);
            sp2dSpriteGeometry.SetSpriteIndices(new int[indices + 1], 1, 1, definition);

            sp2dSpriteGeometry.GetClippedSpriteGeometryCounts(out vertices, out indices, definition);
            outcome.AppendLine("clipped " + vertices);
            sp2dSpriteGeometry.SetClippedSpriteGeometry(new Vector3[vertices], new Vector2[vertices], 0, out centre,
                                                        out extents, definition, scale, new Vector2(fraction, 0.0f),
                                                        new Vector2(1.0f, 1.0f - fraction), 0.0f, 1.0f);
            sp2dSpriteGeometry.SetClippedSpriteIndices(new int[indices], 0, 0, definition);

            foreach (bool borderOnly in new[] { false, true })
            {
                sp2dSpriteGeometry.GetSlicedSpriteGeometryCounts(out vertices, out indices, definition, borderOnly);
                sp2dSpriteGeometry.SetSlicedSpriteGeometry(new Vector3[vertices], new Vector2[vertices], 0, out centre,
                                                           out extents, definition, scale, dimensions,
                                                           new Vector2(fraction, fraction), new Vector2(fraction, 0.5f),
                                                           (int)(fraction * 10), 0.0f, 1.0f);
                sp2dSpriteGeometry.SetSlicedSpriteIndices(new int[indices], 0, 0, definition, borderOnly);
            }

            sp2dSpriteGeometry.GetTiledSpriteGeometryCounts(out vertices, out indices, definition, dimensions);
            FuzzInput.Require(vertices >= 0 && indices >= 0, "tile counts are not negative");
            outcome.AppendLine(FuzzInput.Magnitude("tiled", vertices));
            if (vertices > MaximumTiledVertices)
                return;
            sp2dSpriteGeometry.SetTiledSpriteGeometry(new Vector3[vertices], new Vector2[vertices], 0, out centre,
                                                      out extents, definition, scale, dimensions, 4, 0.0f, 1.0f);
            sp2dSpriteGeometry.SetTiledSpriteIndices(new int[indices], 0, 0, definition, dimensions);
        }

        static float Float(BinaryReader reader)
        {
            return reader.BaseStream.Position + 4 <= reader.BaseStream.Length ? reader.ReadSingle() : 0.0f;
        }

        static int Length(BinaryReader reader)
        {
            return reader.BaseStream.Position < reader.BaseStream.Length ? reader.ReadByte() % 24 : 0;
        }

        static Vector3[] Vectors3(BinaryReader reader)
        {
            var values = new Vector3[Length(reader)];
            for (int i = 0; i < values.Length; ++i)
                values[i] = new Vector3(Float(reader), Float(reader), Float(reader));
            return values;
        }

        static sp2dSpriteDefinition MakeDefinition(BinaryReader reader)
        {
            var definition = new sp2dSpriteDefinition();
            definition.name = Length(reader) % 2 == 0 ? "sprite" : "";
            definition.bounds = Vectors3(reader);
            definition.untrimmedBounds = Vectors3(reader);
            definition.positions = Vectors3(reader);
            definition.normals = Vectors3(reader);
            definition.tangents = new Vector4[Length(reader)];
            for (int i = 0; i < definition.tangents.Length; ++i)
                definition.tangents[i] = new Vector4(Float(reader), Float(reader), Float(reader), Float(reader));
            definition.uvs = new Vector2[Length(reader)];
            for (int i = 0; i < definition.uvs.Length; ++i)
                definition.uvs[i] = new Vector2(Float(reader), Float(reader));
            definition.indices = new int[Length(reader)];
            for (int i = 0; i < definition.indices.Length; ++i)
                definition.indices[i] = (int)Float(reader);
            definition.texelSize = new Vector2(Float(reader), Float(reader));
            definition.atlasRotation = Length(reader) % 3;
            return definition;
        }

        static void Put(BinaryWriter writer, params float[] values)
        {
            foreach (float value in values)
                writer.Write(value);
        }

        // A quad as the collection builder writes one, and one whose arrays disagree.
        public static void WriteSeeds(string directory)
        {
            var quad = new MemoryStream();
            var writer = new BinaryWriter(quad);
            writer.Write((byte)0);
            writer.Write((byte)2);
            Put(writer, 0, 0, 0, 1, 1, 0);
            writer.Write((byte)2);
            Put(writer, 0, 0, 0, 1, 1, 0);
            writer.Write((byte)4);
            Put(writer, -0.5f, -0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0);
            writer.Write((byte)0);
            writer.Write((byte)0);
            writer.Write((byte)4);
            Put(writer, 0, 0, 1, 0, 0, 1, 1, 1);
            writer.Write((byte)6);
            Put(writer, 0, 3, 1, 2, 3, 0);
            Put(writer, 0.01f, 0.01f);
            writer.Write((byte)0);
            Put(writer, 3, 2, 1, 1, 0.25f);
            FuzzInput.WriteSeed(directory, "sprite-quad", quad.ToArray());
            byte[] mixed = quad.ToArray();
            mixed[1 + 1 + 24 + 1 + 24 + 1 + 48 + 1 + 1] = 9; // nine uvs for four positions
            FuzzInput.WriteSeed(directory, "sprite-more-uvs", mixed);
        }
    }
}
