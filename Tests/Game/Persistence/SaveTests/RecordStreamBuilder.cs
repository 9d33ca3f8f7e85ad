using System.IO;
using System.Text;

namespace NorvoTests
{
    // Writes binary-formatter record streams record by record, so a test says exactly what a damaged
    // save declares (the formatter itself only writes sound ones).
    public sealed class RecordStreamBuilder
    {
        public const byte Primitive = 0, Text = 1, SystemClass = 3, Class = 4, PrimitiveArray = 7;
        public const byte Int32 = 8;

        readonly MemoryStream stream = new MemoryStream();
        readonly BinaryWriter writer;

        public RecordStreamBuilder() { writer = new BinaryWriter(stream, Encoding.UTF8); }

        public RecordStreamBuilder Header(int root)
        {
            Byte(0).Int(root).Int(-1).Int(1).Int(0);
            return this;
        }

        public RecordStreamBuilder Library(int id, string name)
        {
            Byte(12).Int(id).Name(name);
            return this;
        }

        // A class record with member types: kinds[i] for names[i]; a primitive or primitive-array kind
        // takes the next code of infos, a class kind the next type name (of library).
        public RecordStreamBuilder ClassOf(int id, string name, int library, string[] names, byte[] kinds,
                                           params object[] infos)
        {
            Byte(5).Int(id).Name(name).Int(names.Length);
            foreach (string member in names)
                Name(member);
            foreach (byte kind in kinds)
                Byte(kind);
            int info = 0;
            foreach (byte kind in kinds)
            {
                if (kind == Primitive || kind == PrimitiveArray)
                    Byte((byte)(int)infos[info++]);
                else if (kind == Class)
                    Name((string)infos[info++]).Int(library);
                else if (kind == SystemClass)
                    Name((string)infos[info++]);
            }
            return Int(library);
        }

        // An object of an already declared class.
        public RecordStreamBuilder ObjectOf(int id, int classId) { return Byte(1).Int(id).Int(classId); }

        public RecordStreamBuilder String(int id, string text) { return Byte(6).Int(id).Name(text); }

        public RecordStreamBuilder Reference(int id) { return Byte(9).Int(id); }

        public RecordStreamBuilder Null() { return Byte(10); }

        public RecordStreamBuilder Nulls(byte count) { return Byte(13).Byte(count); }

        // A one-dimensional array of objects of class element (of library); its elements follow.
        public RecordStreamBuilder ClassArray(int id, int length, string element, int library)
        {
            return Byte(7).Int(id).Byte(0).Int(1).Int(length).Byte(Class).Name(element).Int(library);
        }

        public RecordStreamBuilder End() { return Byte(11); }

        public RecordStreamBuilder Byte(byte value)
        {
            writer.Write(value);
            return this;
        }

        public RecordStreamBuilder Int(int value)
        {
            writer.Write(value);
            return this;
        }

        // A length-prefixed UTF-8 string, as the formatter writes names and texts.
        public RecordStreamBuilder Name(string text)
        {
            writer.Write(text);
            return this;
        }

        public byte[] ToArray()
        {
            writer.Flush();
            return stream.ToArray();
        }
    }
}
