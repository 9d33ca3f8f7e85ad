using System;
using System.Collections.Generic;
using System.Runtime.Serialization;
using System.Text;

namespace Persistence
{
    // A strict reader of the binary formatter's record stream (MS-NRBF), run over save bytes before the
    // formatter sees them. The formatter trusts what a stream declares: a member value of another type
    // than its field reaches the runtime's field setter, which aborts the whole process; a declared
    // length is allocated before one element of it is read; a missing entry or a list whose count passes
    // its array reads "successfully" and fails at the first use. This reader takes only what the save
    // classes write: known classes with exactly their members, each value of its member's type,
    // references to objects that exist and fit, lists whose count fits their array, no missing record,
    // all within a count budget. It allocates nothing that the bytes do not pay for.
    internal sealed class SaveStreamCheck
    {
        const byte RecordHeader = 0;
        const byte ClassWithId = 1;
        const byte SystemClassWithMembersAndTypes = 4;
        const byte ClassWithMembersAndTypes = 5;
        const byte ObjectString = 6;
        const byte BinaryArray = 7;
        const byte MemberReference = 9;
        const byte ObjectNull = 10;
        const byte MessageEnd = 11;
        const byte BinaryLibrary = 12;
        const byte ObjectNullMultiple256 = 13;
        const byte ObjectNullMultiple = 14;
        const byte ArraySinglePrimitive = 15;
        const byte ArraySingleString = 17;

        // The save classes nest a few levels; anything deeper is refused before it can exhaust a stack.
        const int MaximumDepth = 32;

        sealed class Damage : Exception
        {
            public Damage(string message) : base(message) {}
        }

        // A class's members as the stream declared them, in stream order, for the records that reuse it.
        sealed class Layout
        {
            public Type type;
            public SaveStreamShapes.Member[] members;
        }

        sealed class Stored
        {
            public Type type;
            public int length = -1;
            // Arrays of strings or records: the first missing element, -1 for none.
            public int firstNull = -1;
            // Lists: the id of their array and their count.
            public int listItems;
            public long listSize = -1;
        }

        struct Use
        {
            public int id;
            public Type type;
            // The array of a list may hold missing elements past the list's count.
            public bool listItems;
        }

        readonly byte[] bytes;
        int position;
        readonly SerializationBinder binder;
        readonly Dictionary<int, string> libraries = new Dictionary<int, string>();
        readonly Dictionary<int, Layout> layouts = new Dictionary<int, Layout>();
        readonly Dictionary<int, Stored> objects = new Dictionary<int, Stored>();
        readonly List<Use> uses = new List<Use>();
        long elements;

        SaveStreamCheck(byte[] bytes, SerializationBinder binder)
        {
            this.bytes = bytes;
            this.binder = binder;
        }

        // Null when bytes hold one object of type root in the form the save classes write; otherwise why
        // not. Bytes after the stream's end record are ignored, as the formatter ignores them.
        public static string Check(byte[] bytes, Type root, SerializationBinder binder)
        {
            try
            {
                new SaveStreamCheck(bytes, binder).Run(root);
                return null;
            }
            catch (Damage damage)
            {
                return damage.Message;
            }
        }

        void Run(Type root)
        {
            if (ReadByte() != RecordHeader)
                throw new Damage("it does not begin with a stream header");
            int rootId = ReadInt32();
            ReadInt32();
            int major = ReadInt32();
            int minor = ReadInt32();
            if (major != 1 || minor != 0)
                throw new Damage("its stream version is " + major + "." + minor);
            for (byte record = ReadByte(); record != MessageEnd; record = ReadByte())
            {
                if (record == BinaryLibrary)
                    ReadLibrary();
                else
                    ReadObject(record, 0);
            }
            uses.Add(new Use { id = rootId, type = root });
            foreach (Use use in uses)
                CheckUse(use);
            foreach (Stored stored in objects.Values)
                if (stored.listSize >= 0)
                    CheckList(stored);
        }

        void CheckUse(Use use)
        {
            Stored stored;
            if (!objects.TryGetValue(use.id, out stored))
                throw new Damage("it refers to object " + use.id + ", which it does not hold");
            if (stored.type != use.type)
                throw new Damage("a " + stored.type.Name + " stands where a " + use.type.Name + " belongs");
            // A missing text is a value of its own; a missing record is damage.
            if (!use.listItems && stored.firstNull >= 0 && stored.type != typeof(string[]))
                throw new Damage("its " + stored.type.Name + " misses element " + stored.firstNull);
        }

        void CheckList(Stored list)
        {
            Stored items = objects[list.listItems];
            if (list.listSize > items.length)
                throw new Damage("a list of " + list.listSize + " holds an array of " + items.length);
            // The save classes never put a missing element into a list, not even a text.
            if (items.firstNull >= 0 && items.firstNull < list.listSize)
                throw new Damage("a list misses element " + items.firstNull);
        }

        int ReadObject(byte record, int depth)
        {
            if (depth > MaximumDepth)
                throw new Damage("it nests deeper than " + MaximumDepth);
            switch (record)
            {
            case ClassWithId:
            {
                int id = ReadInt32();
                Layout layout;
                if (!layouts.TryGetValue(ReadInt32(), out layout))
                    throw new Damage("object " + id + " reuses a class it never declared");
                ReadMembers(Define(id, layout.type), layout, depth);
                return id;
            }
            case SystemClassWithMembersAndTypes:
            case ClassWithMembersAndTypes:
            {
                int id = ReadInt32();
                Layout layout = ReadLayout(record == ClassWithMembersAndTypes);
                layouts[id] = layout;
                ReadMembers(Define(id, layout.type), layout, depth);
                return id;
            }
            case ObjectString:
            {
                int id = ReadInt32();
                SkipString();
                Define(id, typeof(string));
                return id;
            }
            case ArraySinglePrimitive:
            {
                int id = ReadInt32();
                int length = ReadLength();
                byte code = ReadByte();
                Type element = SaveStreamShapes.PrimitiveType(code);
                if (element == null)
                    throw new Damage("an array holds primitives of kind " + code);
                Define(id, element.MakeArrayType()).length = length;
                for (int index = 0; index < length; ++index)
                    SkipPrimitive(code);
                return id;
            }
            case ArraySingleString:
            {
                int id = ReadInt32();
                int length = ReadLength();
                Stored array = Define(id, typeof(string[]));
                array.length = length;
                ReadElements(array, typeof(string), depth);
                return id;
            }
            case BinaryArray: return ReadBinaryArray(depth);
            default: throw new Damage("it holds a record of kind " + record + " where an object belongs");
            }
        }

        int ReadBinaryArray(int depth)
        {
            int id = ReadInt32();
            byte shape = ReadByte();
            int rank = ReadInt32();
            if (shape != 0 || rank != 1)
                throw new Damage("it holds an array of shape " + shape + " and rank " + rank);
            int length = ReadLength();
            byte kind = ReadByte();
            byte code = 0;
            Type element;
            if (kind == SaveStreamShapes.KindPrimitive)
            {
                code = ReadByte();
                element = SaveStreamShapes.PrimitiveType(code);
                if (element == null)
                    throw new Damage("an array holds primitives of kind " + code);
            }
            else if (kind == SaveStreamShapes.KindString)
                element = typeof(string);
            else if (kind == SaveStreamShapes.KindSystemClass)
                element = Bind(typeof(object).Assembly.FullName, ReadString());
            else if (kind == SaveStreamShapes.KindClass)
            {
                string name = ReadString();
                element = Bind(Library(ReadInt32()), name);
            }
            else
                throw new Damage("an array holds elements of kind " + kind);
            Stored array = Define(id, element.MakeArrayType());
            array.length = length;
            if (code != 0)
                for (int index = 0; index < length; ++index)
                    SkipPrimitive(code);
            else
                ReadElements(array, element, depth);
            return id;
        }

        // The elements of an array of strings or records, with runs of missing ones.
        void ReadElements(Stored array, Type element, int depth)
        {
            for (int index = 0; index < array.length;)
            {
                byte record = ReadByte();
                while (record == BinaryLibrary)
                {
                    ReadLibrary();
                    record = ReadByte();
                }
                int missing = record == ObjectNull ? 1 : record == ObjectNullMultiple256 ? ReadByte() :
                              record == ObjectNullMultiple ? ReadInt32() : 0;
                if (record == ObjectNull || record == ObjectNullMultiple256 || record == ObjectNullMultiple)
                {
                    if (missing < 1 || missing > array.length - index)
                        throw new Damage("an array of " + array.length + " misses " + missing + " at " + index);
                    if (array.firstNull < 0)
                        array.firstNull = index;
                    index += missing;
                    continue;
                }
                ReadValue(record, element, false, depth);
                ++index;
            }
        }

        // The value of a member or element of type, from its first record on; the id it names (0: none).
        int ReadValue(byte record, Type type, bool listItems, int depth)
        {
            while (record == BinaryLibrary)
            {
                ReadLibrary();
                record = ReadByte();
            }
            if (record == ObjectNull)
            {
                // Only a string may be missing: the save classes always hold their lists and records.
                if (type != typeof(string))
                    throw new Damage("it misses a " + type.Name);
                return 0;
            }
            int id = record == MemberReference ? ReadInt32() : ReadObject(record, depth + 1);
            uses.Add(new Use { id = id, type = type, listItems = listItems });
            return id;
        }

        Layout ReadLayout(bool hasLibrary)
        {
            string name = ReadString();
            int count = ReadInt32();
            if (count < 0 || count > bytes.Length - position)
                throw new Damage("a class declares " + count + " members");
            var names = new string[count];
            for (int index = 0; index < count; ++index)
                names[index] = ReadString();
            var kinds = new byte[count];
            for (int index = 0; index < count; ++index)
                kinds[index] = ReadByte();
            var declared = new Type[count];
            var codes = new byte[count];
            for (int index = 0; index < count; ++index)
                declared[index] = ReadMemberType(kinds[index], out codes[index]);
            string assembly = hasLibrary ? Library(ReadInt32()) : typeof(object).Assembly.FullName;
            Type type = Bind(assembly, name);
            SaveStreamShapes.Member[] shape = SaveStreamShapes.Of(type);
            if (shape == null || shape.Length != count)
                throw new Damage("its " + type.Name + " has " + count + " members, not the save class's");
            var members = new SaveStreamShapes.Member[count];
            for (int index = 0; index < count; ++index)
            {
                int match = Array.FindIndex(shape, member => member.name == names[index]);
                if (match < 0 || Array.IndexOf(names, names[index]) != index)
                    throw new Damage("its " + type.Name + " has a member " + names[index] + " the save class has not");
                members[index] = shape[match];
                CheckDeclared(type, shape[match], kinds[index], codes[index], declared[index]);
            }
            return new Layout { type = type, members = members };
        }

        // The type a member's wire kind names (null for kinds that name none), with its primitive code.
        Type ReadMemberType(byte kind, out byte code)
        {
            code = 0;
            switch (kind)
            {
            case SaveStreamShapes.KindPrimitive:
            case SaveStreamShapes.KindPrimitiveArray: code = ReadByte(); return null;
            case SaveStreamShapes.KindSystemClass: return Bind(typeof(object).Assembly.FullName, ReadString());
            case SaveStreamShapes.KindClass:
            {
                string name = ReadString();
                return Bind(Library(ReadInt32()), name);
            }
            case SaveStreamShapes.KindString:
            case SaveStreamShapes.KindStringArray: return null;
            default: throw new Damage("a member has the wire kind " + kind);
            }
        }

        static void CheckDeclared(Type owner, SaveStreamShapes.Member member, byte kind, byte code, Type declared)
        {
            byte expectedKind, expectedCode;
            bool known = SaveStreamShapes.WireKindOf(member.type, out expectedKind, out expectedCode);
            bool fits = expectedKind == SaveStreamShapes.KindClass
                            ? (kind == SaveStreamShapes.KindClass || kind == SaveStreamShapes.KindSystemClass) &&
                                  declared == member.type
                            : kind == expectedKind && code == expectedCode;
            if (!known || !fits)
                throw new Damage("its " + owner.Name + "." + member.name + " is declared as another type than a " +
                                 member.type.Name);
        }

        void ReadMembers(Stored stored, Layout layout, int depth)
        {
            bool list = layout.type.IsGenericType && layout.type.GetGenericTypeDefinition() == typeof(List<>);
            foreach (SaveStreamShapes.Member member in layout.members)
            {
                byte code = SaveStreamShapes.PrimitiveCode(member.type);
                if (code != 0)
                {
                    long value = SkipPrimitive(code);
                    if (list && member.name == "_size")
                        stored.listSize = value < 0 ? long.MaxValue : value;
                    continue;
                }
                bool items = list && member.name == "_items";
                int id = ReadValue(ReadByte(), member.type, items, depth);
                if (items)
                    stored.listItems = id;
            }
            if (list && stored.listSize < 0)
                stored.listSize = 0;
        }

        Stored Define(int id, Type type)
        {
            if (id == 0 || objects.ContainsKey(id))
                throw new Damage("it holds object " + id + " twice");
            var stored = new Stored { type = type };
            objects[id] = stored;
            return stored;
        }

        void ReadLibrary()
        {
            int id = ReadInt32();
            string name = ReadString();
            if (libraries.ContainsKey(id))
                throw new Damage("it declares library " + id + " twice");
            libraries[id] = name;
        }

        string Library(int id)
        {
            string name;
            if (!libraries.TryGetValue(id, out name))
                throw new Damage("it names library " + id + ", which it never declared");
            return name;
        }

        Type Bind(string assembly, string name)
        {
            Type type;
            try
            {
                type = binder.BindToType(assembly, name);
            }
            catch (SerializationException exception)
            {
                throw new Damage(exception.Message);
            }
            if (type == null)
                throw new Damage("it names a type this build has not: " + name);
            return type;
        }

        // An array length, counted against the budget before anything could allocate it.
        int ReadLength()
        {
            int length = ReadInt32();
            if (length < 0)
                throw new Damage("an array declares " + length + " elements");
            elements += length;
            if (elements > SaveNames.MaximumStreamElements)
                throw new Damage("its arrays declare more than " + SaveNames.MaximumStreamElements + " elements");
            return length;
        }

        // Skips one primitive value; integers answer their value (others 0).
        long SkipPrimitive(byte code)
        {
            switch (code)
            {
            case 1:
            case 2:
            case 10: return ReadByte();
            case 3: SkipChar(); return 0;
            case 5: SkipString(); return 0;
            case 7:
            case 14: Need(2); position += 2; return 0;
            case 8: return ReadInt32();
            case 11:
            case 15: Need(4); position += 4; return 0;
            case 6:
            case 9:
            case 12:
            case 13:
            case 16: Need(8); position += 8; return 0;
            default: throw new Damage("it holds a primitive of kind " + code);
            }
        }

        void SkipChar()
        {
            byte lead = ReadByte();
            int more = lead < 0x80 ? 0 : lead >= 0xc0 && lead < 0xe0 ? 1 : lead >= 0xe0 && lead < 0xf0 ? 2 :
                       lead >= 0xf0 && lead < 0xf8 ? 3 : -1;
            if (more < 0)
                throw new Damage("it holds a broken character");
            Need(more);
            position += more;
        }

        void Need(int count)
        {
            if (count > bytes.Length - position)
                throw new Damage("it ends early, at byte " + bytes.Length);
        }

        byte ReadByte()
        {
            Need(1);
            return bytes[position++];
        }

        int ReadInt32()
        {
            Need(4);
            int value = bytes[position] | bytes[position + 1] << 8 | bytes[position + 2] << 16 | bytes[position + 3] << 24;
            position += 4;
            return value;
        }

        // A length-prefixed string's byte count (7 bits a byte, at most five bytes).
        int ReadStringLength()
        {
            int length = 0;
            for (int shift = 0; shift < 35; shift += 7)
            {
                byte part = ReadByte();
                length |= (part & 0x7f) << shift;
                if ((part & 0x80) == 0)
                {
                    if (length < 0)
                        break;
                    Need(length);
                    return length;
                }
            }
            throw new Damage("it holds a string of a broken length");
        }

        string ReadString()
        {
            int length = ReadStringLength();
            string text = Encoding.UTF8.GetString(bytes, position, length);
            position += length;
            return text;
        }

        void SkipString()
        {
            int length = ReadStringLength();
            position += length;
        }
    }
}
