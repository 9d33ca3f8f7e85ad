/*
 * Replays captured frames with plain GLES calls. Prepare makes new GL objects for the captured
 * programs, textures and framebuffers, turns each frame into two step lists, the seen steps and
 * all of them, and packs their vertices, indices and uniform blocks into three shared buffers. The
 * seen list is narrowed twice: Visible goes by which textures are sampled, then DropHiddenDraws by
 * drawing the frame and comparing pixels. DrawFrame passes one list to DrawSteps, which compares
 * framebuffer, program, textures and fixed state with what it set last and calls GL for the
 * differences. m_CapturedScreen has to be set before Prepare, and Prepare has to succeed before
 * DrawFrame.
 */
#pragma once
// The valley bench's plain GLES program: the captured frames' clears and draws made with the player's own
// programs, textures, uniform values and fixed state, each frame's seen steps found by leaving out each
// draw or clear without which its picture stays the same (see ValleyFrameBench.cpp).
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/GameFrame/SceneFrameFile.h"

// The player's screen, which the captured frames are read back from.
const int kSceneWidth = 960, kSceneHeight = 640;

// The four mipmap filters have consecutive values, from 0x2700 to 0x2703, so a range test finds
// them; GL_NEAREST (0x2600) and GL_LINEAR (0x2601) fall below it.
inline bool IsMipmapFilter(uint32_t filter)
{
    return filter >= GL_NEAREST_MIPMAP_NEAREST && filter <= GL_LINEAR_MIPMAP_LINEAR;
}

// A uniform write the plain program makes before a draw: only those whose value the program does not
// already hold.
struct UniformWrite
{
    GLint location;
    uint32_t type;
    // Points into the capture's own uniform words, so the SceneCapture given to Prepare must stay
    // alive and unchanged for as long as the scene draws.
    const uint32_t* words;
};

// One clear or draw, with captured names already turned into this context's GL names. A clear
// fills in only the first three fields; its colour, depth, stencil and mask are read from the
// captured step.
struct PlainStep
{
    bool clear = false;
    // Not owned: the step lies in the capture, and DrawSteps still reads its state, mode and
    // counts at each drawing.
    const SceneStep* captured = nullptr;
    GLuint framebuffer = 0;
    GLuint program = 0;
    GLuint vertexArray = 0;
    size_t vertexOffset = 0;                         // bytes into the vertex buffer
    size_t indexOffset = 0;                          // bytes into the index buffer, for an indexed draw
    std::vector<UniformWrite> uniforms;              // those the program does not hold when its frame is drawn again
    std::vector<UniformWrite> allUniforms;           // every one, for the first drawing of a frame
    std::vector<std::pair<GLuint, GLintptr>> blocks; // binding = index, offset into the block buffer
    std::vector<std::pair<GLuint, GLuint>> textures; // unit, texture
    // Runs parallel to blocks: entry b is the byte size of blocks[b], not of the captured block
    // numbered b, since blocks the program lacks are skipped.
    GLsizeiptr blockSizes[8] = {};
};

// Writes to the program in use, so DrawSteps selects the step's program first. The captured words
// are raw 32-bit values, read as floats or ints by type; a single int, bool or sampler takes the
// default case. UniformCount must give the same number of words for each type, or ElideUniforms
// would compare too few or too many.
inline void WriteUniform(const UniformWrite& u)
{
    const GLfloat* f = reinterpret_cast<const GLfloat*>(u.words);
    const GLint* i = reinterpret_cast<const GLint*>(u.words);
    switch (u.type)
    {
    case GL_FLOAT:
        glUniform1fv(u.location, 1, f);
        break;
    case GL_FLOAT_VEC2:
        glUniform2fv(u.location, 1, f);
        break;
    case GL_FLOAT_VEC3:
        glUniform3fv(u.location, 1, f);
        break;
    case GL_FLOAT_VEC4:
        glUniform4fv(u.location, 1, f);
        break;
    case GL_FLOAT_MAT2:
        glUniformMatrix2fv(u.location, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT3:
        glUniformMatrix3fv(u.location, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT4:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, f);
        break;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        glUniform2iv(u.location, 1, i);
        break;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        glUniform3iv(u.location, 1, i);
        break;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
        glUniform4iv(u.location, 1, i);
        break;
    default:
        glUniform1iv(u.location, 1, i);
        break;
    }
}

// Holds a copy of the GL bindings and state it last set, so that repeated calls can be skipped.
// The copy is right only while no other code changes this context's draw framebuffer, program,
// texture units or fixed state between calls; moving the read framebuffer alone does no harm.
class PlainScene
{
  public:
    // The captured frames' steps, each frame's visible ones and all of them. False when a program, a
    // texture or a framebuffer cannot be made.
    bool Prepare(const SceneCapture& capture, GLuint screen)
    {
        m_Screen = screen;
        for (const auto& [name, p] : capture.programs)
        {
            const GLuint vertex = CompileShader(GL_VERTEX_SHADER, p.vertex.c_str());
            const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, p.fragment.c_str());
            if (!vertex || !fragment)
            {
                std::fprintf(stderr, "program %u does not compile\n", name);
                return false;
            }
            const GLuint program = glCreateProgram();
            glAttachShader(program, vertex);
            glAttachShader(program, fragment);
            // Bound locations take effect at the next link, so this comes before glLinkProgram.
            // MakeVertexArray feeds the attributes by the captured locations and would otherwise
            // fill the wrong inputs.
            for (const auto& [attribute, location] : p.attributes)
                glBindAttribLocation(program, location, attribute.c_str());
            glLinkProgram(program);
            GLint linked = 0;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            if (!linked)
            {
                std::fprintf(stderr, "program %u does not link\n", name);
                return false;
            }
            m_Programs[name] = program;
        }
        for (const auto& [name, t] : capture.textures)
        {
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            // With captured pixels the texture is uploaded as RGBA8. Without them only storage of
            // the captured format is made, which is what a render target needs, as the frame's own
            // steps fill it.
            if (!t.rgba.empty())
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(t.width), GLsizei(t.height), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, t.rgba.data());
            else
                glTexImage2D(GL_TEXTURE_2D, 0, GLint(t.internalFormat), GLsizei(t.width), GLsizei(t.height), 0,
                             t.format, t.type, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(t.minFilter));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(t.magFilter));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(t.wrapS));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(t.wrapT));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GLint(t.compareMode));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GLint(t.compareFunc));
            // Runs after the upload because the levels are computed from level 0. A mipmap filter
            // on a texture without its smaller levels leaves it incomplete, and it would sample as
            // black.
            if (!t.rgba.empty() && (t.mipmapped || IsMipmapFilter(t.minFilter)))
                glGenerateMipmap(GL_TEXTURE_2D);
            m_Textures[name] = texture;
        }
        // Comes after the textures, since the attachments are looked up in m_Textures.
        for (const auto& [name, b] : capture.framebuffers)
        {
            // The player's screen gets no copy here: Make sends its steps to m_Screen, which is 0
            // when the scene draws into a window.
            if (name == m_CapturedScreen)
                continue;
            GLuint framebuffer = 0;
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            if (b.colourTexture)
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Textures[b.colourTexture],
                                       0);
            if (b.depthTexture)
            {
                const SceneTexture& t = capture.textures.at(b.depthTexture);
                // A combined depth and stencil texture has to be attached at the joint attachment
                // point, or the stencil half would be missing from the framebuffer.
                const bool stencil = t.format == GL_DEPTH_STENCIL;
                glFramebufferTexture2D(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                       GL_TEXTURE_2D, m_Textures[b.depthTexture], 0);
            }
            if (b.depthFormat)
            {
                GLuint renderbuffer = 0;
                glGenRenderbuffers(1, &renderbuffer);
                glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
                glRenderbufferStorage(GL_RENDERBUFFER, b.depthFormat, GLsizei(b.depthWidth), GLsizei(b.depthHeight));
                const bool stencil = b.depthFormat == GL_DEPTH24_STENCIL8 || b.depthFormat == GL_DEPTH32F_STENCIL8;
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                          GL_RENDERBUFFER, renderbuffer);
            }
            // A depth-only target, such as a shadow map, has no colour to write or read, so both
            // are turned off before the completeness check.
            if (!b.colourTexture)
            {
                const GLenum none = GL_NONE;
                glDrawBuffers(1, &none);
                glReadBuffer(GL_NONE);
            }
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            {
                std::fprintf(stderr, "framebuffer %u is not complete\n", name);
                return false;
            }
            m_Framebuffers[name] = framebuffer;
        }
        // Offsets given to glBindBufferRange must be multiples of this value; 256 stays in place
        // if the query writes nothing.
        GLint alignment = 256;
        glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
        std::vector<uint8_t> vertices, indices;
        std::vector<uint8_t> blockBytes;
        for (const SceneFrame& frame : capture.frames)
        {
            std::vector<const SceneStep*> visible = Visible(frame, capture);
            std::vector<const SceneStep*> every;
            for (const SceneStep& step : frame.steps)
                every.push_back(&step);
            // Both lists go through Make, so a step that is in both has its data in the buffers
            // twice, with its own offsets in each list.
            for (const std::vector<const SceneStep*>* list : {&visible, &every})
            {
                std::vector<PlainStep> steps;
                for (const SceneStep* s : *list)
                    steps.push_back(Make(*s, vertices, indices, blockBytes, alignment));
                (list == &visible ? m_Visible : m_Every).push_back(std::move(steps));
            }
            m_EveryDraws.push_back(every.size());
        }
        glGenBuffers(1, &m_VertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m_IndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size()) + 4, indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m_BlockBuffer);
        glBindBuffer(GL_UNIFORM_BUFFER, m_BlockBuffer);
        glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(blockBytes.size()) + 16, blockBytes.data(), GL_STATIC_DRAW);
        // The vertex arrays, now that the buffer exists.
        for (std::vector<std::vector<PlainStep>>* frames : {&m_Visible, &m_Every})
            for (std::vector<PlainStep>& frame : *frames)
                for (PlainStep& step : frame)
                    if (!step.clear)
                        step.vertexArray = MakeVertexArray(*step.captured, step.vertexOffset);
        glBindVertexArray(0);
        // Dropping comes after the vertex arrays are made, because it draws the frames, and before
        // ElideUniforms. If uniforms were elided first, a dropped draw could be the one that wrote
        // a value a later draw counts on.
        for (std::vector<PlainStep>& frame : m_Visible)
        {
            DropHiddenDraws(frame);
            m_VisibleDraws.push_back(frame.size());
        }
        for (std::vector<std::vector<PlainStep>>* frames : {&m_Visible, &m_Every})
            for (std::vector<PlainStep>& frame : *frames)
                ElideUniforms(frame);
        // GL keeps an error recorded until it is read, so this one check covers the calls above
        // that do not test their own result.
        return glGetError() == GL_NO_ERROR;
    }

    // Draws a captured frame; the first time in a row that it is drawn, every uniform is written, after
    // that only those whose values its own drawing changed.
    void DrawFrame(size_t index, bool every)
    {
        // The index wraps round: with four captured frames, index 5 draws frame 1.
        const std::vector<PlainStep>& steps = (every ? m_Every : m_Visible)[index % m_Visible.size()];
        // Lists are told apart by address, which works because they no longer change after
        // Prepare. Another frame, or the other list of the same frame, may leave different values
        // in shared programs, so a switch writes every uniform again.
        const bool again = m_Last == &steps;
        m_Last = &steps;
        DrawSteps(steps, again);
    }

    // Clears are counted along with draws, after the hidden steps have been dropped.
    size_t VisibleSteps(size_t frame) const { return m_VisibleDraws[frame]; }
    size_t EverySteps(size_t frame) const { return m_EveryDraws[frame]; }

  private:
    void DrawSteps(const std::vector<PlainStep>& steps, bool again)
    {
        for (const PlainStep& step : steps)
        {
            BindFramebuffer(step.framebuffer);
            const SceneStep& s = *step.captured;
            if (step.clear)
            {
                // glClear obeys the colour and depth masks, so the captured ones are set first.
                // ApplyMasks leaves m_AnyApplied alone, as the rest of the state is still unset if
                // a clear comes first.
                ApplyMasks(s.state);
                glClearColor(s.clearColour[0], s.clearColour[1], s.clearColour[2], s.clearColour[3]);
                glClearDepthf(s.clearDepth);
                glClearStencil(s.clearStencil);
                glDisable(GL_SCISSOR_TEST);
                glClear(s.clearMask);
                continue;
            }
            ApplyState(s.state);
            if (step.program != m_CurrentProgram)
                glUseProgram(m_CurrentProgram = step.program);
            // The shorter list is right only when this same list was the last one drawn; Picture
            // and the first drawing need them all.
            for (const UniformWrite& u : again ? step.uniforms : step.allUniforms)
                WriteUniform(u);
            for (size_t b = 0; b < step.blocks.size(); ++b)
                glBindBufferRange(GL_UNIFORM_BUFFER, step.blocks[b].first, m_BlockBuffer, step.blocks[b].second,
                                  step.blockSizes[b]);
            for (const auto& [unit, texture] : step.textures)
                if (m_UnitTextures[unit] != texture)
                {
                    glActiveTexture(GL_TEXTURE0 + unit);
                    glBindTexture(GL_TEXTURE_2D, m_UnitTextures[unit] = texture);
                }
            glBindVertexArray(step.vertexArray);
            // An indexBytes of 0 marks a draw without indices. Both calls count vertices from 0,
            // because the step's vertex array already starts at its vertexOffset.
            if (s.indexBytes)
                glDrawElements(s.mode, GLsizei(s.indices.size()),
                               s.indexBytes == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(step.indexOffset));
            else
                glDrawArrays(s.mode, 0, GLsizei(s.vertexCount));
        }
        // Handed to the rasterizer as the player hands its frames, which it never waits for.
        glFlush();
    }

    // The screen's pixels after the steps, every uniform written, drawn over a screen no frame leaves (a
    // colour, depth and stencil of its own): what the steps leave uncovered shows, and no step is found
    // hidden only because the last picture lies under it.
    std::vector<uint8_t> Picture(const std::vector<PlainStep>& steps)
    {
        BindFramebuffer(m_Screen);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 0.0f, 1.0f, 0.5f);
        glClearDepthf(0.375f);
        glClearStencil(0x5A);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The masks were just set past the stored copy, so the next step has to set its state in
        // full.
        m_AnyApplied = false;
        m_Last = nullptr;
        DrawSteps(steps, false);
        std::vector<uint8_t> pixels(size_t(kSceneWidth) * kSceneHeight * 4);
        // Only the read binding moves here, so m_CurrentFramebuffer still names the framebuffer
        // being drawn into.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Screen);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSceneWidth, kSceneHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Leaves out, one at a time from the last, each draw or clear into the screen without which the frame's
    // picture stays the same to the last bit: a draw wholly hidden behind those drawn after it is not seen,
    // nor a clear whose every pixel a later clear or draw writes again.
    void DropHiddenDraws(std::vector<PlainStep>& steps)
    {
        // The comparison covers colour and alpha but not depth or stencil. Each screen step costs
        // one more full drawing and readback, which is why this is done once, in Prepare.
        const std::vector<uint8_t> whole = Picture(steps);
        // Going down keeps k valid: erasing step 7 of 10 moves only steps 8 and 9, already tested,
        // and step 6 is next. Of two equal clears in a row the later is dropped and the earlier,
        // then needed, stays.
        for (size_t k = steps.size(); k-- > 0;)
        {
            // Steps into other framebuffers are left as Visible chose them.
            if (steps[k].framebuffer != m_Screen)
                continue;
            std::vector<PlainStep> without = steps;
            without.erase(without.begin() + std::ptrdiff_t(k));
            if (Picture(without) == whole)
                steps = std::move(without);
        }
    }

    // The frame's steps that reach the screen: those into the screen, and, going back, those into a
    // framebuffer whose colour or depth texture a kept draw samples.
    static std::vector<const SceneStep*> Visible(const SceneFrame& frame, const SceneCapture& capture)
    {
        std::set<uint32_t> sampled, kept = {frame.screen};
        std::vector<bool> keep(frame.steps.size(), false);
        // Walking back means a pass counts only if a kept step after it samples its texture: a
        // shadow map drawn after its last reader is left out. Chains work too, since each kept
        // step adds its own textures to the set. Names are not taken out again, so all earlier
        // passes into a sampled texture stay.
        for (size_t k = frame.steps.size(); k-- > 0;)
        {
            const SceneStep& s = frame.steps[k];
            bool reaches = s.framebuffer == frame.screen;
            auto b = capture.framebuffers.find(s.framebuffer);
            if (!reaches && b != capture.framebuffers.end())
                reaches = sampled.count(b->second.colourTexture) || sampled.count(b->second.depthTexture);
            if (!reaches)
                continue;
            keep[k] = true;
            for (const auto& [unit, texture] : s.textures)
                sampled.insert(texture);
        }
        std::vector<const SceneStep*> out;
        for (size_t k = 0; k < frame.steps.size(); ++k)
            if (keep[k])
                out.push_back(&frame.steps[k]);
        return out;
    }

    // Appends the step's data to the shared buffers and records where it begins. The vertex array
    // is left at 0, as the vertex buffer does not exist yet.
    PlainStep Make(const SceneStep& s, std::vector<uint8_t>& vertices, std::vector<uint8_t>& indices,
                   std::vector<uint8_t>& blockBytes, GLint alignment)
    {
        PlainStep step;
        step.captured = &s;
        step.clear = s.kind == 'C';
        step.framebuffer = s.framebuffer == m_CapturedScreen ? m_Screen : m_Framebuffers[s.framebuffer];
        if (step.clear)
            return step;
        step.program = m_Programs[s.program];
        step.vertexOffset = vertices.size();
        AppendVertices(s, vertices);
        step.indexOffset = indices.size();
        // Copies the first indexBytes bytes of each 32-bit index, which on a little-endian machine
        // are its low bytes: index 513 at two bytes is stored as 1, 2.
        for (uint32_t index : s.indices)
            indices.insert(indices.end(), reinterpret_cast<const uint8_t*>(&index),
                           reinterpret_cast<const uint8_t*>(&index) + s.indexBytes);
        // Pads so that the next draw's offset suits 32-bit indices as well: three 16-bit indices
        // take 6 bytes and are filled up to 8.
        while (indices.size() % 4)
            indices.push_back(0);
        for (const SceneUniform& u : s.uniforms)
        {
            const GLint location = Location(step.program, u.name);
            // A location of -1 means the linked program has no such active uniform, so there is
            // nothing to write.
            if (location >= 0)
                step.uniforms.push_back({location, u.type, u.words.data()});
        }
        step.allUniforms = step.uniforms;
        // The limit of 8 is the length of blockSizes.
        for (size_t b = 0; b < s.blocks.size() && b < 8; ++b)
        {
            const GLuint index = glGetUniformBlockIndex(step.program, s.blocks[b].name.c_str());
            if (index == GL_INVALID_INDEX)
                continue;
            // Each block uses its own index as its binding point, so two blocks of one program
            // cannot share one.
            glUniformBlockBinding(step.program, index, index);
            // Fills up to the next allowed offset: with an alignment of 256, a 300-byte block at 0
            // puts the next one at 512.
            while (blockBytes.size() % size_t(alignment))
                blockBytes.push_back(0);
            step.blocks.push_back({index, GLintptr(blockBytes.size())});
            step.blockSizes[step.blocks.size() - 1] = GLsizeiptr(s.blocks[b].bytes.size());
            blockBytes.insert(blockBytes.end(), s.blocks[b].bytes.begin(), s.blocks[b].bytes.end());
        }
        for (const auto& [unit, texture] : s.textures)
            step.textures.push_back({unit, m_Textures[texture]});
        return step;
    }

    GLint Location(GLuint program, const std::string& name)
    {
        // The same names come back for draw after draw, so answers are kept by program and name,
        // including -1 for a missing one.
        auto key = std::make_pair(program, name);
        auto found = m_Locations.find(key);
        if (found == m_Locations.end())
            found = m_Locations.emplace(key, glGetUniformLocation(program, name.c_str())).first;
        return found->second;
    }

    // Drops each uniform write whose value the program already holds when the frame is drawn again and
    // again (the steady state the timed frames are in).
    static void ElideUniforms(std::vector<PlainStep>& steps)
    {
        std::map<std::pair<GLuint, GLint>, std::vector<uint32_t>> held;
        // The first pass only learns what the programs hold at the end of the frame; the second
        // starts from there and keeps the writes that change something. If two draws of one
        // program set a value to 1 and then 2, the first pass ends at 2 and both writes stay. If
        // both set 1, neither does, which is why the first drawing uses allUniforms.
        for (int pass = 0; pass < 2; ++pass)
            for (PlainStep& step : steps)
            {
                std::vector<UniformWrite> needed;
                for (const UniformWrite& u : step.uniforms)
                {
                    std::vector<uint32_t>& value = held[{step.program, u.location}];
                    const size_t count = size_t(UniformCount(u.type));
                    std::vector<uint32_t> now(u.words, u.words + count);
                    if (value != now)
                    {
                        value = now;
                        needed.push_back(u);
                    }
                }
                if (pass == 1)
                    step.uniforms = std::move(needed);
            }
    }

    static int UniformCount(uint32_t type)
    {
        switch (type)
        {
        case GL_FLOAT_VEC2:
        case GL_INT_VEC2:
        case GL_BOOL_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
        case GL_INT_VEC3:
        case GL_BOOL_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
        case GL_INT_VEC4:
        case GL_BOOL_VEC4:
        case GL_FLOAT_MAT2:
            return 4;
        case GL_FLOAT_MAT3:
            return 9;
        case GL_FLOAT_MAT4:
            return 16;
        default:
            return 1;
        }
    }

    // An attribute's bytes in a vertex: unsigned bytes as the player's buffer has them (padded to four), any
    // other type as floats.
    static size_t AttributeBytes(const SceneAttribute& a)
    {
        return a.type == GL_UNSIGNED_BYTE ? 4 : a.components * sizeof(float);
    }

    // The step's vertices interleaved, each attribute in its own type.
    static void AppendVertices(const SceneStep& s, std::vector<uint8_t>& out)
    {
        const float* value = s.vertices.data();
        for (uint32_t v = 0; v < s.vertexCount; ++v)
            for (const SceneAttribute& a : s.attributes)
            {
                // Room for four float components, the most an attribute has; the zeros also pad a
                // byte attribute of fewer than four.
                uint8_t bytes[16] = {};
                // The captured values are one flat run of floats by vertex, attribute and
                // component, so value moves on with each component. A normalized 0.5 becomes 127.5
                // and is stored as 128; a plain 200.0 is stored as 200.
                for (uint32_t i = 0; i < a.components; ++i, ++value)
                    if (a.type != GL_UNSIGNED_BYTE)
                        std::memcpy(bytes + 4 * i, value, 4);
                    else
                        bytes[i] =
                            uint8_t(std::lround(std::clamp(*value * (a.normalized ? 255.0f : 1.0f), 0.0f, 255.0f)));
                out.insert(out.end(), bytes, bytes + AttributeBytes(a));
            }
    }

    GLuint MakeVertexArray(const SceneStep& s, size_t offset)
    {
        GLuint vertexArray = 0;
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
        // The index buffer binding belongs to the vertex array, so it is made while this array is
        // bound; DrawSteps then binds only the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
        GLsizei stride = 0;
        // Every attribute takes a multiple of four bytes: three floats, a byte colour and two
        // floats give 12 + 4 + 8 = 24, with the attributes at 0, 12 and 16.
        for (const SceneAttribute& a : s.attributes)
            stride += GLsizei(AttributeBytes(a));
        size_t at = offset;
        for (const SceneAttribute& a : s.attributes)
        {
            glEnableVertexAttribArray(a.location);
            const bool bytes = a.type == GL_UNSIGNED_BYTE;
            glVertexAttribPointer(a.location, GLint(a.components), bytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
                                  bytes && a.normalized ? GL_TRUE : GL_FALSE, stride,
                                  reinterpret_cast<const void*>(at));
            at += AttributeBytes(a);
        }
        return vertexArray;
    }

    void BindFramebuffer(GLuint framebuffer)
    {
        if (framebuffer != m_CurrentFramebuffer)
            glBindFramebuffer(GL_FRAMEBUFFER, m_CurrentFramebuffer = framebuffer);
    }

    void ApplyMasks(const SceneState& s)
    {
        // The mask holds red in bit 0 up to alpha in bit 3, so 7 writes the colour and leaves
        // alpha as it is.
        if (m_Applied.colourMask != s.colourMask || !m_AnyApplied)
            glColorMask(s.colourMask & 1, (s.colourMask >> 1) & 1, (s.colourMask >> 2) & 1, (s.colourMask >> 3) & 1);
        if (m_Applied.depthMask != s.depthMask || !m_AnyApplied)
            glDepthMask(s.depthMask ? GL_TRUE : GL_FALSE);
        m_Applied.colourMask = s.colourMask;
        m_Applied.depthMask = s.depthMask;
    }

    // Sets the draw's fixed state, calling GL only for what differs from the last draw's.
    void ApplyState(const SceneState& s)
    {
        const bool all = !m_AnyApplied;
        // A reference, not a copy, so m_Applied may be overwritten only after the last comparison
        // below.
        const SceneState& a = m_Applied;
        ApplyMasks(s);
        if (all || a.blend != s.blend)
            s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        // The blend function is sent only while blending is on, so it has its own record.
        // m_Applied also takes over the function of unblended draws, which GL was not given, and
        // comparing with that could skip a call that is needed.
        if (s.blend && (!m_BlendFuncSet || std::memcmp(m_BlendFunc, s.blendFunc, sizeof s.blendFunc) != 0))
        {
            glBlendFuncSeparate(s.blendFunc[0], s.blendFunc[1], s.blendFunc[2], s.blendFunc[3]);
            std::memcpy(m_BlendFunc, s.blendFunc, sizeof m_BlendFunc);
            m_BlendFuncSet = true;
        }
        if (all || a.depthTest != s.depthTest)
            s.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        if (all || a.depthFunc != s.depthFunc)
            glDepthFunc(s.depthFunc);
        if (all || a.cull != s.cull)
            s.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        if (all || a.cullFace != s.cullFace)
            glCullFace(s.cullFace);
        if (all || a.frontFace != s.frontFace)
            glFrontFace(s.frontFace);
        if (all || a.polygonOffset != s.polygonOffset)
            s.polygonOffset ? glEnable(GL_POLYGON_OFFSET_FILL) : glDisable(GL_POLYGON_OFFSET_FILL);
        if (all || a.offsetFactor != s.offsetFactor || a.offsetUnits != s.offsetUnits)
            glPolygonOffset(s.offsetFactor, s.offsetUnits);
        if (all || std::memcmp(a.viewport, s.viewport, sizeof s.viewport) != 0)
            glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
        m_Applied = s;
        m_AnyApplied = true;
    }

  public:
    // The captured name of the player's screen framebuffer; Prepare reads it to send those steps
    // to m_Screen.
    uint32_t m_CapturedScreen = 0;

  private:
    GLuint m_Screen = 0;
    // From the captured names to the names this context gave its own objects.
    std::map<uint32_t, GLuint> m_Programs, m_Textures, m_Framebuffers;
    std::map<std::pair<GLuint, std::string>, GLint> m_Locations;
    GLuint m_VertexBuffer = 0, m_IndexBuffer = 0, m_BlockBuffer = 0;
    std::vector<std::vector<PlainStep>> m_Visible, m_Every;
    std::vector<size_t> m_VisibleDraws, m_EveryDraws;
    // Starts at a value no framebuffer has, so that the first bind is made even for framebuffer 0,
    // the window.
    GLuint m_CurrentFramebuffer = ~0u, m_CurrentProgram = 0;
    // The texture last bound to each unit, which limits captured units to 0 to 15.
    GLuint m_UnitTextures[16] = {};
    SceneState m_Applied;
    bool m_AnyApplied = false;
    const std::vector<PlainStep>* m_Last = nullptr;
    uint32_t m_BlendFunc[4] = {};
    bool m_BlendFuncSet = false;
};
