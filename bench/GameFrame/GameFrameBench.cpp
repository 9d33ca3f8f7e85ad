// The player's whole frame of the game on the software rasterizer against a plain GLES program that
// draws only what the player sees of it. Both sides run on Mesa's llvmpipe at 960x640 and count the CPU
// time of every thread of their process (the rasterizer's threads included), in turn, in one run, over
// four stretches of play: the title, the level chooser, the first room and the battle in the guard hall.
// - the player: the game's data folder played headless by the touch script that wins the battle; a
//   stretch's frames are timed as the sum of the on-CPU time of all the player's threads between its
//   first and last checkpoint lines, less the checkpoint screenshot that stretch ends with (a shot the
//   game does not take): a third checkpoint on the next frame times one frame and one screenshot, which
//   is taken off, one frame less counted;
// - the plain program: a surfaceless context in this process drawing, for as many frames, the visible
//   part of the stretch's captured frames with the same textures, filters and blending (one static vertex
//   buffer, one shader that multiplies the texture by the vertex colour), each frame cleared and
//   finished, timed by the process's CPU clock. Visible: no triangle wholly covered by an opaque quad
//   drawn after it, no draw that blends a source alpha of 0 in, and no blending on a draw whose texture
//   and colours are opaque wherever it samples (GameFrameVisible.cpp);
// - the floor: the plain program again on a surface laid out as the player's (a colour buffer and a packed
//   24-bit depth, 8-bit stencil buffer), each frame begun with the clear of all three buffers that the
//   graphics device makes at every frame start, and each draw made with the program the device must
//   generate for the game's material (its fixed-function texture stages: texture times vertex colour, then,
//   for the sprite material, times the second stage's constant colour; the opaque tiles' material has the
//   first stage alone), whose matrix is written to its uniform block before each draw as the device
//   writes it. The player's frame over the floor is what the engine adds beyond
//   the work any program showing these frames this way must do;
// - the content's floor: the floor drawing every captured draw, each blended as the game's material asks,
//   seen or not: what the game's scene data has any engine draw for these frames (what lies under an
//   opaque panel, text quads with nothing in them, opaque parts drawn with a blended material; --list-unseen
//   says which). The player's frame over it is the engine's own cost, the part of the gap to the plain
//   program that engine code can close.
// Beside them, where the time goes: the plain program drawing every captured draw, seen or not (what the
// player's invisible draws cost), the plain program with the floor's clear alone, and the main thread's
// share of the player's and of the content floor's CPU (the engine's work and the driver's front end there,
// the rasterizer's threads' beside it).
// The draws come from a first, untimed run of the player with the capture library preloaded
// (GameFrameCapture.cpp), which records the frames it reads back at the capture frames. The plain
// program's picture of each is compared with the player's screenshot of it.
// Prints each round's figures per stretch, then per stretch the median and the lowest ratio against the
// goal (1.3), the player's frame over the floor and over the content's floor.
//
// With --list-unseen, lists per captured frame the draws of which a player sees not all (what of each is
// covered, blends nothing in, or is blended where nothing is transparent), with their textures and
// where they lie on screen, and writes the textures and the player's screenshots into the folder given.
// With --data, the player plays that data folder instead of the build's (a folder named Data, as the
// build's is: a copy of another build's, to compare its content with this one's in the same run).
//
//     norvo_game_frame_bench [--rounds N] [--list-unseen FOLDER] [--data FOLDER]
#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Tests/Support/GLES/HeadlessGLContext.h"
#include "bench/GameFrame/FrameBench.h"
#include "bench/GameFrame/GameFrameFile.h"
#include "bench/GameFrame/GameFrameVisible.h"

namespace
{
// The stretches of the touch script timed: the first frame, the last, and the frames captured within
// (each shown for an equal share of the stretch by the plain program). The title is up from frame 300 to
// its swipe at 438, the chooser from 490 to its tap at 578, the entrance room from 900 to the drag at
// 980, and the battle from 2059 to its last blow after 2440. The room's level loads behind the loading
// screen, whose fade (a whole-screen blended sprite, its text and its art, drawn over the room) ends on
// whichever frame the loading thread lets it, about frame 888 on a quiet machine: the room's stretch
// starts after it, so that every frame timed is one its captures show.
struct Stretch
{
    const char* name;
    long first, last;
    long captures[4];
};
const Stretch kStretches[] = {{"title", 300, 430, {320, 360, 400, 420}},
                              {"chooser", 490, 570, {500, 520, 540, 560}},
                              {"room", 900, 975, {905, 925, 945, 965}},
                              {"battle", 2070, 2450, {2100, 2200, 2300, 2400}}};
const size_t kStretchCount = sizeof kStretches / sizeof kStretches[0];
const size_t kCapturesPerStretch = 4;
const double kGoal = 1.3;

std::string g_DataFolder = NORVO_GAME_FRAME_DATA;

PlayerRun GameRun(const std::string& scratch, long frames, const std::vector<long>& shots)
{
    PlayerRun run;
    run.arguments = {NORVO_GAME_FRAME_PLAYER,
                     g_DataFolder,
                     "--accept-terms",
                     "--headless",
                     "--draw-every-frame",
                     "--replay",
                     "--touches",
                     NORVO_GAME_FRAME_TOUCHES,
                     "--frames",
                     std::to_string(frames),
                     "--screenshot-dir",
                     scratch};
    for (long shot : shots)
    {
        run.arguments.push_back("--screenshot-at");
        run.arguments.push_back(std::to_string(shot));
    }
    run.environment = FreshHome(scratch);
    return run;
}

const char* const kVertexShader =
    "#version 300 es\n"
    "layout(location = 0) in vec2 position;\n"
    "layout(location = 1) in vec2 uv;\n"
    "layout(location = 2) in vec4 colour;\n"
    "out vec2 v_uv;\n"
    "out vec4 v_colour;\n"
    "void main() { v_uv = uv; v_colour = colour; gl_Position = vec4(position, 0.0, 1.0); }\n";
const char* const kFragmentShader = "#version 300 es\n"
                                    "precision mediump float;\n"
                                    "uniform sampler2D tex;\n"
                                    "in vec2 v_uv;\n"
                                    "in vec4 v_colour;\n"
                                    "out vec4 fragment;\n"
                                    "void main() { fragment = texture(tex, v_uv) * v_colour; }\n";

// The device's generated program for two fixed-function stages (texture * primary colour, then previous *
// constant colour), as the game's material has them; the matrix lives in a uniform block.
const char* const kFixedFunctionVertexShader = "#version 300 es\n"
                                               "uniform _ffTransform {\n"
                                               "     highp mat4 glstate_matrix_mvp;\n"
                                               "};\n"
                                               "in highp vec4 _glesVertex;\n"
                                               "in mediump vec3 _glesNormal;\n"
                                               "in lowp vec4 _glesColor;\n"
                                               "out lowp vec4 v_color;\n"
                                               "in mediump vec4 _glesMultiTexCoord0;\n"
                                               "out mediump vec2 v_texCoord0;\n"
                                               "in mediump vec4 _glesMultiTexCoord1;\n"
                                               "out mediump vec2 v_texCoord1;\n"
                                               "void main()\n"
                                               "{\n"
                                               "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                               "    vec4 vertexColor = _glesColor;\n"
                                               "    v_texCoord0 = _glesMultiTexCoord0.xy;\n"
                                               "    v_texCoord1 = _glesMultiTexCoord1.xy;\n"
                                               "    v_color = vertexColor;\n"
                                               "}\n";
const char* const kFixedFunctionFragmentShader = "#version 300 es\n"
                                                 "in lowp vec4 v_color;\n"
                                                 "in mediump vec2 v_texCoord0;\n"
                                                 "uniform sampler2D u_sampler0;\n"
                                                 "uniform lowp vec4 _glesTextureEnvColor0;\n"
                                                 "in mediump vec2 v_texCoord1;\n"
                                                 "uniform sampler2D u_sampler1;\n"
                                                 "uniform lowp vec4 _glesTextureEnvColor1;\n"
                                                 "out lowp vec4 _glesFragColor;\n"
                                                 "void main()\n"
                                                 "{\n"
                                                 "    lowp vec4 color = v_color;\n"
                                                 "    {\n"
                                                 "        /* Combiner 0 */\n"
                                                 "        lowp vec4 texture = texture(u_sampler0, v_texCoord0);\n"
                                                 "        lowp vec4 prev = v_color;\n"
                                                 "        color = (texture).rgba * (v_color).rgba;\n"
                                                 "    }\n"
                                                 "    {\n"
                                                 "        /* Combiner 1 */\n"
                                                 "        lowp vec4 texture = texture(u_sampler1, v_texCoord1);\n"
                                                 "        lowp vec4 prev = color;\n"
                                                 "        color = (prev).rgba * (_glesTextureEnvColor1).rgba;\n"
                                                 "    }\n"
                                                 "    _glesFragColor = color;\n"
                                                 "}\n";
// The same for a material of the first stage alone.
const char* const kOneStageFragmentShader = "#version 300 es\n"
                                            "in lowp vec4 v_color;\n"
                                            "in mediump vec2 v_texCoord0;\n"
                                            "uniform sampler2D u_sampler0;\n"
                                            "uniform lowp vec4 _glesTextureEnvColor0;\n"
                                            "out lowp vec4 _glesFragColor;\n"
                                            "void main()\n"
                                            "{\n"
                                            "    lowp vec4 color = v_color;\n"
                                            "    {\n"
                                            "        /* Combiner 0 */\n"
                                            "        lowp vec4 texture = texture(u_sampler0, v_texCoord0);\n"
                                            "        lowp vec4 prev = v_color;\n"
                                            "        color = (texture).rgba * (v_color).rgba;\n"
                                            "    }\n"
                                            "    _glesFragColor = color;\n"
                                            "}\n";

// What the plain program draws per frame: runs of one static buffer, each with its texture and blend.
struct PlainDraw
{
    GLuint texture;
    bool blend;
    bool oneStage; // the player's program has the first texture stage alone
    GLenum blendFunc[4];
    GLint first;
    GLsizei count;
};

// A linked program whose position, uv and colour inputs are attributes 0, 1 and 2; 0 when it fails.
GLuint Link(const char* vertexText, const char* fragmentText, const char* const inputs[3])
{
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexText);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentText);
    if (!vertex || !fragment)
        return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    for (GLuint i = 0; i < 3; ++i)
        glBindAttribLocation(program, i, inputs[i]);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

// How a frame is drawn: as the plain program does, or as the floor (the device's frame-start clear, its
// generated fixed-function program and its per-draw matrix block). Beside them, to show where the time
// goes: the plain program drawing every captured draw, seen or not, and the plain program with the
// floor's clear alone.
enum class FrameKind
{
    kPlain,
    kFloor,
    kEveryDraw,
    kFloorClear,
    kContentFloor
};

class PlainProgram
{
  public:
    // Counts what the captured frames drew and what of it the plain program draws.
    bool Prepare(const CapturedGame& game, VisibleCounts& counts)
    {
        const char* const plainInputs[3] = {"position", "uv", "colour"};
        const char* const fixedFunctionInputs[3] = {"_glesVertex", "_glesMultiTexCoord0", "_glesColor"};
        m_Program = Link(kVertexShader, kFragmentShader, plainInputs);
        m_FixedFunction = Link(kFixedFunctionVertexShader, kFixedFunctionFragmentShader, fixedFunctionInputs);
        m_OneStage = Link(kFixedFunctionVertexShader, kOneStageFragmentShader, fixedFunctionInputs);
        if (!m_Program || !m_FixedFunction || !m_OneStage)
            return false;
        for (const auto& [name, captured] : game.textures)
        {
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(captured.width), GLsizei(captured.height), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, captured.rgba.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(captured.filter));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(captured.filter));
            m_Textures[name] = texture;
        }
        std::vector<CapturedVertex> all;
        const auto add = [&](const std::vector<CapturedDraw>& frame, std::vector<std::vector<PlainDraw>>& frames)
        {
            std::vector<PlainDraw> draws;
            for (const CapturedDraw& draw : frame)
            {
                PlainDraw plain = {};
                plain.texture = m_Textures[draw.texture];
                plain.blend = draw.blend != 0;
                plain.oneStage = draw.stages == 1;
                plain.first = GLint(all.size());
                plain.count = GLsizei(draw.vertices.size());
                for (int i = 0; i < 4; ++i)
                    plain.blendFunc[i] = draw.blendFunc[i];
                all.insert(all.end(), draw.vertices.begin(), draw.vertices.end());
                draws.push_back(plain);
            }
            frames.push_back(std::move(draws));
        };
        for (const std::vector<CapturedDraw>& frame : game.frames)
        {
            add(VisibleDraws(frame, game.textures, counts), m_Frames);
            add(frame, m_EveryDrawFrames);
        }
        glGenBuffers(1, &m_Buffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(CapturedVertex)), all.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(CapturedVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CapturedVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CapturedVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(CapturedVertex, rgba)));
        // Both of the fixed-function program's stages read unit 0's texture; its constant colour is the
        // material's white (the captured colours already are the screen's).
        glUseProgram(m_FixedFunction);
        glUniform1i(glGetUniformLocation(m_FixedFunction, "u_sampler0"), 0);
        glUniform1i(glGetUniformLocation(m_FixedFunction, "u_sampler1"), 0);
        glUniform4f(glGetUniformLocation(m_FixedFunction, "_glesTextureEnvColor0"), 1, 1, 1, 1);
        glUniform4f(glGetUniformLocation(m_FixedFunction, "_glesTextureEnvColor1"), 1, 1, 1, 1);
        glUniformBlockBinding(m_FixedFunction, glGetUniformBlockIndex(m_FixedFunction, "_ffTransform"), 0);
        glUseProgram(m_OneStage);
        glUniform1i(glGetUniformLocation(m_OneStage, "u_sampler0"), 0);
        glUniformBlockBinding(m_OneStage, glGetUniformBlockIndex(m_OneStage, "_ffTransform"), 0);
        glGenBuffers(1, &m_MatrixBlock);
        glBindBuffer(GL_UNIFORM_BUFFER, m_MatrixBlock);
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_MatrixBlock);
        glUseProgram(m_Program);
        glUniform1i(glGetUniformLocation(m_Program, "tex"), 0);
        glDisable(GL_DEPTH_TEST);
        glViewport(0, 0, kCapturedScreenWidth, kCapturedScreenHeight);
        return !m_Frames.empty() && glGetError() == GL_NO_ERROR;
    }

    // The floor begins with the frame-start clear of colour, depth and stencil (the player clears nothing
    // else) and writes the matrix block before each draw; the captured positions are already on screen.
    void DrawFrame(size_t index, FrameKind kind = FrameKind::kPlain)
    {
        const bool floor = kind == FrameKind::kFloor || kind == FrameKind::kContentFloor;
        const bool floorClear = floor || kind == FrameKind::kFloorClear;
        GLuint program = floor ? m_FixedFunction : m_Program;
        glUseProgram(program);
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClearDepthf(1.0f);
        glClear(floorClear ? GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
        static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const std::vector<std::vector<PlainDraw>>& frames =
            kind == FrameKind::kEveryDraw || kind == FrameKind::kContentFloor ? m_EveryDrawFrames : m_Frames;
        for (const PlainDraw& draw : frames[index % frames.size()])
        {
            if (floor && program != (draw.oneStage ? m_OneStage : m_FixedFunction))
            {
                program = draw.oneStage ? m_OneStage : m_FixedFunction;
                glUseProgram(program);
            }
            if (floor)
                glBufferData(GL_UNIFORM_BUFFER, sizeof kIdentity, kIdentity, GL_DYNAMIC_DRAW);
            if (draw.blend)
            {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(draw.blendFunc[0], draw.blendFunc[1], draw.blendFunc[2], draw.blendFunc[3]);
            }
            else
                glDisable(GL_BLEND);
            glBindTexture(GL_TEXTURE_2D, draw.texture);
            glDrawArrays(GL_TRIANGLES, draw.first, draw.count);
        }
        glFinish();
    }

    size_t Draws(size_t index) const { return m_Frames[index % m_Frames.size()].size(); }

  private:
    GLuint m_Program = 0;
    GLuint m_FixedFunction = 0;
    GLuint m_OneStage = 0;
    GLuint m_MatrixBlock = 0;
    GLuint m_Buffer = 0;
    std::map<uint32_t, GLuint> m_Textures;
    std::vector<std::vector<PlainDraw>> m_Frames;
    std::vector<std::vector<PlainDraw>> m_EveryDrawFrames; // what the player drew, seen or not
};

// The share of pixels of the plain program's drawing of a captured frame that match the player's
// screenshot of that frame within a few steps per channel: the two sides draw the same picture. The
// drawing is written beside the screenshot, for a person to compare.
double FrameMatch(PlainProgram& plain, size_t frame, FrameKind kind, const std::string& screenshot)
{
    const std::vector<uint8_t> shown = ReadScreenshot(screenshot, kCapturedScreenWidth, kCapturedScreenHeight);
    if (shown.empty())
        return 0.0;
    plain.DrawFrame(frame, kind);
    const std::string plainPath =
        screenshot.substr(0, screenshot.size() - 4) + (kind == FrameKind::kPlain   ? "-plain.png"
                                                       : kind == FrameKind::kFloor ? "-floor.png"
                                                                                   : "-content-floor.png");
    return MatchingShare(shown, kCapturedScreenWidth, kCapturedScreenHeight, plainPath, false);
}

// The checkpoints that time a stretch: its first and last frames and the one after.
void AddStretchShots(const Stretch& stretch, std::vector<long>& shots)
{
    shots.insert(shots.end(), {stretch.first, stretch.last, stretch.last + 1});
}

// The player's CPU per timed frame of each stretch, from one run, and its main thread's alone; empty
// when the run failed.
std::vector<double> PlayerFrameSeconds(const std::string& scratch, std::vector<double>& mainPerFrame)
{
    std::vector<long> shots;
    for (const Stretch& stretch : kStretches)
        AddStretchShots(stretch, shots);
    std::map<long, CpuSeconds> checkpoints;
    if (!RunPlayer(GameRun(scratch, shots.back() + 2, shots), checkpoints))
        return {};
    std::vector<double> perFrame;
    mainPerFrame.clear();
    for (const Stretch& stretch : kStretches)
    {
        const double all = StretchFrameSeconds(stretch.first, stretch.last, checkpoints, &CpuSeconds::all);
        const double main = StretchFrameSeconds(stretch.first, stretch.last, checkpoints, &CpuSeconds::main);
        if (all < 0 || main < 0)
            return {};
        perFrame.push_back(all);
        mainPerFrame.push_back(main);
    }
    return perFrame;
}

// The plain program's CPU per frame over as many frames as the stretch times, each of its captured
// frames shown for an equal share of them, as the game's picture changes.
// Where given, mainSeconds gets this thread's share of it.
double PlainFrameSeconds(PlainProgram& plain, size_t stretchIndex, FrameKind kind, double* mainSeconds = nullptr)
{
    const Stretch& stretch = kStretches[stretchIndex];
    const long frames = stretch.last - stretch.first - 1;
    const CpuSeconds start = ProcessSeconds();
    for (long frame = 0; frame < frames; ++frame)
        plain.DrawFrame(stretchIndex * kCapturesPerStretch + size_t(frame * long(kCapturesPerStretch) / frames), kind);
    const CpuSeconds end = ProcessSeconds();
    if (mainSeconds)
        *mainSeconds = (end.main - start.main) / double(frames);
    return (end.all - start.all) / double(frames);
}

void WritePng(const std::string& path, const CapturedTexture& texture)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = texture.width;
    image.height = texture.height;
    image.format = PNG_FORMAT_RGBA;
    // The texture's rows are bottom first.
    png_image_write_to_file(&image, path.c_str(), 0, texture.rgba.data(), -png_int_32(texture.width * 4), nullptr);
}

// Per captured frame, the draws of which a player does not see all, where they lie (pixels from the
// top left) and which texture they read; the textures and the screenshots are written into folder.
void ListUnseen(const CapturedGame& game, const std::vector<long>& captureFrames, const std::string& scratch,
                const std::string& folder)
{
    std::system(("mkdir -p '" + folder + "'").c_str());
    for (const auto& [name, texture] : game.textures)
        WritePng(folder + "/texture-" + std::to_string(name) + ".png", texture);
    for (size_t f = 0; f < game.frames.size(); ++f)
    {
        const std::vector<CapturedDraw>& frame = game.frames[f];
        char shot[64];
        std::snprintf(shot, sizeof shot, "/screenshot-%05ld.png", captureFrames[f]);
        std::system(("cp '" + scratch + shot + "' '" + folder + "'").c_str());
        VisibleCounts counts;
        std::vector<UnseenPart> unseen;
        VisibleDraws(frame, game.textures, counts, &unseen);
        std::printf("unseen in frame %ld (%s), %zu draws:\n", captureFrames[f],
                    kStretches[f / kCapturesPerStretch].name, frame.size());
        for (const UnseenPart& part : unseen)
        {
            const CapturedDraw& draw = frame[part.draw];
            float left = 1, right = -1, bottom = 1, top = -1;
            int alphaLow = 255, alphaHigh = 0;
            for (const CapturedVertex& v : draw.vertices)
            {
                left = std::min(left, v.x), right = std::max(right, v.x);
                bottom = std::min(bottom, v.y), top = std::max(top, v.y);
                alphaLow = std::min<int>(alphaLow, v.rgba[3]), alphaHigh = std::max<int>(alphaHigh, v.rgba[3]);
            }
            const auto texture = game.textures.find(draw.texture);
            const uint32_t width = texture == game.textures.end() ? 0 : texture->second.width;
            const uint32_t height = texture == game.textures.end() ? 0 : texture->second.height;
            const auto pixelX = [](float x) { return int((x + 1.0f) * 0.5f * kCapturedScreenWidth); };
            const auto pixelY = [](float y) { return int((1.0f - y) * 0.5f * kCapturedScreenHeight); };
            std::printf("  draw %zu: texture %u (%ux%u), %s, vertex alpha %d-%d, x %d-%d y %d-%d: of %zu triangles"
                        " %zu covered (by draw %zu), %zu transparent, %zu blended opaque\n",
                        part.draw, draw.texture, width, height, draw.blend ? "blended" : "unblended", alphaLow,
                        alphaHigh, pixelX(left), pixelX(right), pixelY(top), pixelY(bottom), part.triangles,
                        part.covered, part.coveredBy, part.transparent, part.opaqueBlended);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    std::string unseenFolder;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--list-unseen") == 0)
            unseenFolder = argv[++i];
        else if (std::strcmp(argv[i], "--data") == 0)
            g_DataFolder = argv[++i];
    // The plain side draws on the rasterizer too, never on the no-op back end.
    setenv("GALLIUM_NOOP", "0", 1);
    const std::string scratch = FrameBenchScratch("norvo-game-frame");
    if (scratch.empty())
        return 1;
    const std::string capturePath = scratch + "/frames.capture";
    std::vector<long> captureFrames;
    for (const Stretch& stretch : kStretches)
        captureFrames.insert(captureFrames.end(), stretch.captures, stretch.captures + kCapturesPerStretch);
    std::map<long, CpuSeconds> unused;
    PlayerRun capture = GameRun(scratch, captureFrames.back() + 2, captureFrames);
    capture.environment.push_back("LD_PRELOAD=" NORVO_GAME_FRAME_CAPTURE_LIBRARY);
    capture.environment.push_back("NORVO_GAME_FRAME_CAPTURE=" + capturePath);
    CapturedGame game;
    if (!RunPlayer(capture, unused) || !ReadCapturedGame(capturePath.c_str(), game) ||
        game.frames.size() != captureFrames.size())
    {
        std::fprintf(stderr, "the capture run of the player recorded %zu of %zu frames in %s\n", game.frames.size(),
                     captureFrames.size(), capturePath.c_str());
        return 1;
    }
    HeadlessGLContext& context = HeadlessGLContext::Get();
    if (!context.Valid())
    {
        std::fprintf(stderr, "no headless GL context: %s\n", context.Error().c_str());
        return 1;
    }
    ReadbackTarget target(kCapturedScreenWidth, kCapturedScreenHeight);
    PlainProgram plain;
    VisibleCounts counts;
    if (!target.Complete() || !plain.Prepare(game, counts))
    {
        std::fprintf(stderr, "the plain GLES program could not be set up\n");
        return 1;
    }
    std::printf("captured frames: %zu, %zu textures; of their %zu draws (%zu triangles) the plain program makes %zu"
                " (%zu triangles), %zu of them unblended\n",
                game.frames.size(), game.textures.size(), counts.draws, counts.triangles, counts.visibleDraws,
                counts.visibleTriangles, counts.unblended);
    for (size_t frame = 0; frame < game.frames.size(); ++frame)
    {
        char name[64];
        std::snprintf(name, sizeof name, "/screenshot-%05ld.png", captureFrames[frame]);
        std::printf("frame %ld (%s): %zu draws, %zu visible; the plain program's picture matches the player's on"
                    " %.1f%% of the pixels, the floor's on %.1f%%, the content's floor's on %.1f%%\n",
                    captureFrames[frame], kStretches[frame / kCapturesPerStretch].name, game.frames[frame].size(),
                    plain.Draws(frame), 100.0 * FrameMatch(plain, frame, FrameKind::kPlain, scratch + name),
                    100.0 * FrameMatch(plain, frame, FrameKind::kFloor, scratch + name),
                    100.0 * FrameMatch(plain, frame, FrameKind::kContentFloor, scratch + name));
    }
    if (!unseenFolder.empty())
        ListUnseen(game, captureFrames, scratch, unseenFolder);
    GLint readbackFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &readbackFramebuffer);
    DepthStencilSurface floorSurface(kCapturedScreenWidth, kCapturedScreenHeight);
    if (!floorSurface.Complete())
    {
        std::fprintf(stderr, "the floor's depth-stencil surface could not be made\n");
        return 1;
    }
    std::vector<std::vector<double>> ratios(kStretchCount), overFloor(kStretchCount), overContentFloor(kStretchCount);
    for (int round = 0; round < rounds; ++round)
    {
        std::vector<double> playerMain;
        const std::vector<double> player = PlayerFrameSeconds(scratch, playerMain);
        if (player.size() != kStretchCount)
        {
            std::fprintf(stderr, "round %d: the player's run failed\n", round + 1);
            return 1;
        }
        for (size_t s = 0; s < kStretchCount; ++s)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(readbackFramebuffer));
            const double baseline = PlainFrameSeconds(plain, s, FrameKind::kPlain);
            glBindFramebuffer(GL_FRAMEBUFFER, floorSurface.Framebuffer());
            const double floorSeconds = PlainFrameSeconds(plain, s, FrameKind::kFloor);
            const double floorClear = PlainFrameSeconds(plain, s, FrameKind::kFloorClear);
            double contentFloorMain = 0;
            const double contentFloor = PlainFrameSeconds(plain, s, FrameKind::kContentFloor, &contentFloorMain);
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(readbackFramebuffer));
            const double everyDraw = PlainFrameSeconds(plain, s, FrameKind::kEveryDraw);
            ratios[s].push_back(player[s] / baseline);
            overFloor[s].push_back(player[s] / floorSeconds);
            overContentFloor[s].push_back(player[s] / contentFloor);
            std::printf("round %d %s: player %.3f ms CPU a frame, plain GLES of the visible draws %.3f ms: %.3f;"
                        " floor %.3f ms (%.3f of the plain), player over it: %.3f\n",
                        round + 1, kStretches[s].name, player[s] * 1e3, baseline * 1e3, player[s] / baseline,
                        floorSeconds * 1e3, floorSeconds / baseline, player[s] / floorSeconds);
            std::printf("round %d %s, where the time goes: the plain program drawing every captured draw %.3f of"
                        " the plain, with the floor's clear alone %.3f of it\n",
                        round + 1, kStretches[s].name, everyDraw / baseline, floorClear / baseline);
            std::printf("round %d %s: the content's floor (the floor drawing every captured draw as its material"
                        " blends it) %.3f ms (%.3f of the plain), player over it: %.3f\n",
                        round + 1, kStretches[s].name, contentFloor * 1e3, contentFloor / baseline,
                        player[s] / contentFloor);
            std::printf("round %d %s, where the engine's time goes: the main thread %.3f ms a frame in the player, %.3f"
                        " ms in the content's floor; the other threads (the rasterizer's) %.3f ms in the player, %.3f"
                        " ms in the content's floor\n",
                        round + 1, kStretches[s].name, playerMain[s] * 1e3, contentFloorMain * 1e3,
                        (player[s] - playerMain[s]) * 1e3, (contentFloor - contentFloorMain) * 1e3);
        }
        std::fflush(stdout);
    }
    for (size_t s = 0; s < kStretchCount; ++s)
    {
        const double median = Median(ratios[s]);
        std::printf("the game's %s on llvmpipe over plain GLES of its visible draws: median %.3f, lowest %.3f"
                    " (goal <= %.1f: %s); over the floor: median %.3f; over the content's floor: median %.3f\n",
                    kStretches[s].name, median, *std::min_element(ratios[s].begin(), ratios[s].end()), kGoal,
                    median <= kGoal ? "met" : "missed", Median(overFloor[s]), Median(overContentFloor[s]));
    }
    // The scratch folder holds the capture, the screenshots and the runs' homes: tens of megabytes.
    std::system(("rm -rf '" + scratch + "'").c_str());
    return 0;
}
