/*
 * Writes captured textures and frames as tagged binary records and reads them back into a
 * CapturedGame. Each record opens with one byte, 'T' or 'F', by which the reader chooses how to
 * parse what follows, so the field order of the two writers and of ReadCapturedGame must change
 * together. Numbers go as four raw bytes and vertices as whole CapturedVertex structs, which makes
 * that struct's layout part of the format.
 */
#include "bench/GameFrame/GameFrameFile.h"

namespace
{
void Put(FILE* file, uint32_t value)
{
    std::fwrite(&value, 4, 1, file);
}

bool Get(FILE* file, uint32_t& value)
{
    return std::fread(&value, 4, 1, file) == 1;
}
} // namespace

void WriteCapturedTexture(FILE* file, uint32_t name, const CapturedTexture& texture)
{
    std::fputc('T', file);
    Put(file, name);
    Put(file, texture.width);
    Put(file, texture.height);
    Put(file, texture.filter);
    // The reader takes width * height * 4 bytes after the header whatever was captured, so a
    // texture whose pixels do not match its size is filled with grey: 2 x 2 still needs 16 bytes.
    if (texture.rgba.size() == size_t(texture.width) * texture.height * 4)
        std::fwrite(texture.rgba.data(), 1, texture.rgba.size(), file);
    else
    {
        const std::vector<uint8_t> grey(size_t(texture.width) * texture.height * 4, 128);
        std::fwrite(grey.data(), 1, grey.size(), file);
    }
}

void WriteCapturedFrame(FILE* file, const std::vector<CapturedDraw>& draws)
{
    std::fputc('F', file);
    Put(file, uint32_t(draws.size()));
    for (const CapturedDraw& draw : draws)
    {
        Put(file, draw.texture);
        Put(file, draw.blend);
        for (uint32_t factor : draw.blendFunc)
            Put(file, factor);
        Put(file, draw.stages);
        Put(file, uint32_t(draw.vertices.size()));
        std::fwrite(draw.vertices.data(), sizeof(CapturedVertex), draw.vertices.size(), file);
    }
}

// On false, game may already hold the records before the bad one, and its last texture or frame
// may be partial.
bool ReadCapturedGame(const char* path, CapturedGame& game)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    bool whole = true;
    for (int kind = std::fgetc(file); kind != EOF && whole; kind = std::fgetc(file))
    {
        if (kind == 'T')
        {
            uint32_t name = 0;
            CapturedTexture t;
            whole = Get(file, name) && Get(file, t.width) && Get(file, t.height) && Get(file, t.filter) &&
                    t.width <= 8192 && t.height <= 8192;
            if (!whole)
                break;
            t.rgba.resize(size_t(t.width) * t.height * 4);
            whole = std::fread(t.rgba.data(), 1, t.rgba.size(), file) == t.rgba.size();
            game.textures[name] = std::move(t);
        }
        else if (kind == 'F')
        {
            uint32_t count = 0;
            // The limit is checked before the vector is sized, so a corrupt count allocates no
            // draws and the loop below does not run.
            whole = Get(file, count) && count < 100000;
            std::vector<CapturedDraw> draws(whole ? count : 0);
            for (CapturedDraw& draw : draws)
            {
                uint32_t vertices = 0;
                whole = whole && Get(file, draw.texture) && Get(file, draw.blend) && Get(file, draw.blendFunc[0]) &&
                        Get(file, draw.blendFunc[1]) && Get(file, draw.blendFunc[2]) && Get(file, draw.blendFunc[3]) &&
                        Get(file, draw.stages) && Get(file, vertices) && vertices < 10000000;
                if (!whole)
                    break;
                draw.vertices.resize(vertices);
                whole = std::fread(draw.vertices.data(), sizeof(CapturedVertex), vertices, file) == vertices;
            }
            game.frames.push_back(std::move(draws));
        }
        else
            whole = false;
    }
    std::fclose(file);
    return whole;
}
