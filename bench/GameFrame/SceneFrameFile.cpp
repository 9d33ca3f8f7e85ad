/*
 * Stores captured scene records as a flat binary stream and loads them back into a SceneCapture. A
 * record is one tag byte followed by 32-bit words and length-prefixed byte runs, with no record
 * length, so a reader can't skip a record it doesn't know. The four writers and ReadSceneCapture
 * therefore have to list the same fields in the same order, and a change to one side needs the
 * same change on the other. The writers append to a stream the caller opened and leave it open.
 * Reading goes through one Reader, whose whole flag gathers short reads and failed range checks
 * alike.
 */
#include "bench/GameFrame/SceneFrameFile.h"

#include <cstring>

namespace
{
void Put(FILE* file, uint32_t value)
{
    std::fwrite(&value, 4, 1, file);
}

void PutFloat(FILE* file, float value)
{
    std::fwrite(&value, 4, 1, file);
}

void PutBytes(FILE* file, const void* data, size_t size)
{
    // The length goes first and counts bytes, not elements: three floats are stored as 12 and then
    // 12 bytes. An empty run is just the word 0, and the null pointer an empty vector may give
    // never reaches fwrite.
    Put(file, uint32_t(size));
    if (size)
        std::fwrite(data, 1, size, file);
}

void PutText(FILE* file, const std::string& text)
{
    PutBytes(file, text.data(), text.size());
}

// Reads with a sticky failure: once a read comes up short every later one fails too.
struct Reader
{
    FILE* file;
    bool whole = true;

    // Once whole is false the && skips fread, so later calls return 0 and leave the file position
    // alone. Callers can read a run of fields and test whole once at the end.
    uint32_t U()
    {
        uint32_t value = 0;
        whole = whole && std::fread(&value, 4, 1, file) == 1;
        return value;
    }
    float F()
    {
        float value = 0;
        whole = whole && std::fread(&value, 4, 1, file) == 1;
        return value;
    }
    // A count bounded by limit: larger counts are a damaged file.
    uint32_t Count(uint32_t limit)
    {
        const uint32_t count = U();
        whole = whole && count <= limit;
        // A refused count becomes 0, so the caller's resize allocates nothing and its loop doesn't
        // run.
        return whole ? count : 0;
    }
    // The stored size and the limit are both in bytes, whatever Element is.
    template <typename Element> void Bytes(std::vector<Element>& out, uint32_t limit)
    {
        const uint32_t size = Count(limit);
        out.resize(size / sizeof(Element));
        // The remainder test has to come before fread. A size of 10 with 4-byte elements makes
        // room for 2 elements, or 8 bytes, and reading 10 would run past them.
        whole = whole && size % sizeof(Element) == 0 && (size == 0 || std::fread(out.data(), 1, size, file) == size);
    }
    // The length comes from the prefix, not from a terminator, and may be at most 1 MiB.
    std::string Text()
    {
        std::vector<char> bytes;
        Bytes(bytes, 1 << 20);
        return std::string(bytes.begin(), bytes.end());
    }
};
} // namespace

void WriteSceneProgram(FILE* file, uint32_t name, const SceneProgram& program)
{
    std::fputc('P', file);
    Put(file, name);
    PutText(file, program.vertex);
    PutText(file, program.fragment);
    Put(file, uint32_t(program.attributes.size()));
    for (const auto& [attribute, location] : program.attributes)
    {
        PutText(file, attribute);
        Put(file, location);
    }
}

void WriteSceneTexture(FILE* file, uint32_t name, const SceneTexture& t)
{
    std::fputc('X', file);
    // The name leads because the reader takes it as the map key before it fills the other twelve
    // fields in this order.
    for (uint32_t value : {name, t.width, t.height, t.internalFormat, t.format, t.type, t.minFilter, t.magFilter,
                           t.wrapS, t.wrapT, t.mipmapped, t.compareMode, t.compareFunc})
        Put(file, value);
    PutBytes(file, t.rgba.data(), t.rgba.size());
}

void WriteSceneFramebuffer(FILE* file, uint32_t name, const SceneFramebuffer& b)
{
    std::fputc('B', file);
    for (uint32_t value : {name, b.colourTexture, b.depthTexture, b.depthFormat, b.depthWidth, b.depthHeight})
        Put(file, value);
}

void WriteSceneFrame(FILE* file, const SceneFrame& frame)
{
    std::fputc('F', file);
    Put(file, frame.screen);
    Put(file, uint32_t(frame.steps.size()));
    for (const SceneStep& s : frame.steps)
    {
        Put(file, s.kind);
        Put(file, s.framebuffer);
        // A clear ends after its seven values. The reader branches on the same kind, so the draw
        // fields must not follow here.
        if (s.kind == 'C')
        {
            Put(file, s.clearMask);
            for (float c : s.clearColour)
                PutFloat(file, c);
            PutFloat(file, s.clearDepth);
            Put(file, uint32_t(s.clearStencil));
            continue;
        }
        Put(file, s.program);
        const SceneState& st = s.state;
        for (uint32_t value :
             {st.blend, st.blendFunc[0], st.blendFunc[1], st.blendFunc[2], st.blendFunc[3], st.depthTest, st.depthFunc,
              st.depthMask, st.cull, st.cullFace, st.frontFace, st.colourMask, st.polygonOffset})
            Put(file, value);
        PutFloat(file, st.offsetFactor);
        PutFloat(file, st.offsetUnits);
        // Signed values travel as their bit pattern: -1 is written as 0xFFFFFFFF and the reader's
        // cast turns it back into -1.
        for (int32_t v : st.viewport)
            Put(file, uint32_t(v));
        Put(file, uint32_t(s.uniforms.size()));
        for (const SceneUniform& u : s.uniforms)
        {
            PutText(file, u.name);
            Put(file, u.type);
            PutBytes(file, u.words.data(), u.words.size() * 4);
        }
        Put(file, uint32_t(s.blocks.size()));
        for (const SceneBlock& b : s.blocks)
        {
            PutText(file, b.name);
            PutBytes(file, b.bytes.data(), b.bytes.size());
        }
        Put(file, uint32_t(s.textures.size()));
        for (const auto& [unit, texture] : s.textures)
        {
            Put(file, unit);
            Put(file, texture);
        }
        Put(file, s.mode);
        Put(file, uint32_t(s.attributes.size()));
        for (const SceneAttribute& a : s.attributes)
        {
            Put(file, a.location);
            Put(file, a.components);
            Put(file, a.type);
            Put(file, a.normalized);
        }
        Put(file, s.vertexCount);
        PutBytes(file, s.vertices.data(), s.vertices.size() * 4);
        Put(file, s.indexBytes);
        // Indices take 4 bytes each in the file even when indexBytes is 2, so six indices are
        // always 24 bytes. indexBytes only records the width to draw with.
        PutBytes(file, s.indices.data(), s.indices.size() * 4);
    }
}

bool ReadSceneCapture(const char* path, SceneCapture& capture)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    Reader r{file};
    // The end of the file is accepted only where a tag is due, so an empty file loads as an empty
    // capture. An unknown tag clears whole and ends the loop.
    for (int kind = std::fgetc(file); kind != EOF && r.whole; kind = std::fgetc(file))
    {
        if (kind == 'P')
        {
            // A name seen again refills the same entry, so the last record for it wins.
            SceneProgram& p = capture.programs[r.U()];
            p.vertex = r.Text();
            p.fragment = r.Text();
            p.attributes.resize(r.Count(64));
            for (auto& [name, location] : p.attributes)
            {
                name = r.Text();
                location = r.U();
            }
        }
        else if (kind == 'X')
        {
            SceneTexture& t = capture.textures[r.U()];
            for (uint32_t* field : {&t.width, &t.height, &t.internalFormat, &t.format, &t.type, &t.minFilter,
                                    &t.magFilter, &t.wrapS, &t.wrapT, &t.mipmapped, &t.compareMode, &t.compareFunc})
                *field = r.U();
            r.whole = r.whole && t.width <= 8192 && t.height <= 8192;
            r.Bytes(t.rgba, 8192u * 8192u * 4u);
        }
        else if (kind == 'B')
        {
            SceneFramebuffer& b = capture.framebuffers[r.U()];
            for (uint32_t* field : {&b.colourTexture, &b.depthTexture, &b.depthFormat, &b.depthWidth, &b.depthHeight})
                *field = r.U();
        }
        else if (kind == 'F')
        {
            SceneFrame frame;
            frame.screen = r.U();
            // The count is bounded before the resize because the steps are allocated before any of
            // them is read.
            frame.steps.resize(r.Count(1000000));
            for (SceneStep& s : frame.steps)
            {
                s.kind = r.U();
                s.framebuffer = r.U();
                if (s.kind == 'C')
                {
                    s.clearMask = r.U();
                    for (float& c : s.clearColour)
                        c = r.F();
                    s.clearDepth = r.F();
                    s.clearStencil = int32_t(r.U());
                    // This skips the check at the loop's end. After a short read here the next
                    // step's kind reads as 0, which takes the draw path and stops there.
                    continue;
                }
                r.whole = r.whole && s.kind == 'D';
                s.program = r.U();
                SceneState& st = s.state;
                for (uint32_t* field : {&st.blend, &st.blendFunc[0], &st.blendFunc[1], &st.blendFunc[2],
                                        &st.blendFunc[3], &st.depthTest, &st.depthFunc, &st.depthMask, &st.cull,
                                        &st.cullFace, &st.frontFace, &st.colourMask, &st.polygonOffset})
                    *field = r.U();
                st.offsetFactor = r.F();
                st.offsetUnits = r.F();
                for (int32_t& v : st.viewport)
                    v = int32_t(r.U());
                s.uniforms.resize(r.Count(4096));
                for (SceneUniform& u : s.uniforms)
                {
                    u.name = r.Text();
                    u.type = r.U();
                    r.Bytes(u.words, 1 << 20);
                }
                s.blocks.resize(r.Count(64));
                for (SceneBlock& b : s.blocks)
                {
                    b.name = r.Text();
                    r.Bytes(b.bytes, 1 << 20);
                }
                s.textures.resize(r.Count(64));
                for (auto& [unit, texture] : s.textures)
                {
                    unit = r.U();
                    texture = r.U();
                }
                s.mode = r.U();
                s.attributes.resize(r.Count(16));
                for (SceneAttribute& a : s.attributes)
                {
                    a.location = r.U();
                    a.components = r.U();
                    a.type = r.U();
                    a.normalized = r.U();
                    // With at most 16 attributes of 1 to 4 components, the sum below can't exceed
                    // 64.
                    r.whole = r.whole && a.components >= 1 && a.components <= 4;
                }
                s.vertexCount = r.U();
                r.Bytes(s.vertices, 1u << 30);
                s.indexBytes = r.U();
                r.Bytes(s.indices, 1u << 30);
                r.whole = r.whole && (s.indexBytes == 0 || s.indexBytes == 2 || s.indexBytes == 4);
                // Every index names a vertex the step holds, and every vertex has each attribute's components.
                size_t components = 0;
                for (const SceneAttribute& a : s.attributes)
                    components += a.components;
                // Three vertices with attributes of 3 and 2 components need exactly 15 floats.
                // With no vertices the array must be empty, and any index then fails the next
                // test.
                r.whole = r.whole && s.vertices.size() == size_t(s.vertexCount) * components;
                for (uint32_t index : s.indices)
                    r.whole = r.whole && index < s.vertexCount;
                if (!r.whole)
                    break;
            }
            // A frame cut short by the break is still added, so the capture's contents count only
            // when the function returns true.
            capture.frames.push_back(std::move(frame));
        }
        else
            r.whole = false;
    }
    // Failed checks only clear whole and leave the loops, with no early return, so the file is
    // closed for damaged input too.
    std::fclose(file);
    return r.whole;
}
