/*
 * Skins meshes on the GPU by drawing each source vertex as a point through a generated vertex
 * shader and capturing its outputs. UpdateSourceData fills the interleaved source buffer and
 * UpdateSourceBones uploads the matrices; both come before SkinMesh, which queues the record for
 * Flush to draw. A program is looked up by layout, matrix method and bone count in a map shared by
 * all records, and each record holds a pointer into that map. Two further shared sets hold the
 * queued skins and the live records.
 */
#include "Runtime/GfxDevices/GLES30/TransformFeedbackSkinningInfo.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevices/GLES30/GraphicsCapsGLES30.h"
#include "Runtime/GfxDevices/GLES30/TransformFeedbackMethodsGLES30.h"

// A location stays -1 when the linked program has no such active input, and FloatAttribute then
// leaves that attribute alone.
struct TransformFeedbackProgramGLES30
{
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLint bones = -1; // uniform location, or the uniform block index
    GLint vertex = -1, normal = -1, tangent = -1, boneIndices = -1, boneWeights = -1;
};

namespace
{
const uint32_t kNormalBit = 1u << 1, kTangentBit = 1u << 5;

// The bone count in the key is the rounded one, so meshes with 13 and 16 bones can share a
// program.
typedef std::tuple<uint32_t, uint32_t, int, uint32_t> ProgramKey; // channels, bones per vertex, method, bones
std::map<ProgramKey, TransformFeedbackProgramGLES30>& Programs()
{
    // Allocated once and never freed, so it can still be used by destructors that run at process
    // exit.
    static auto* programs = new std::map<ProgramKey, TransformFeedbackProgramGLES30>;
    return *programs;
}
// Compiled on first use and attached to every program; 0 means not compiled yet.
GLuint s_FragmentShader = 0;

// The tuple order is the drawing order: program name first, then transform feedback object, then
// record. Queueing the same triple twice leaves one entry, so the skin is drawn once.
typedef std::tuple<GLuint, GLuint, TransformFeedbackSkinningInfo*> PendingSkin;
std::set<PendingSkin>& Pending()
{
    static auto* pending = new std::set<PendingSkin>;
    return *pending;
}

// Every record alive, so a lost context reaches them all.
std::set<TransformFeedbackSkinningInfo*>& Live()
{
    static auto* live = new std::set<TransformFeedbackSkinningInfo*>;
    return *live;
}

// A log longer than the array is cut to 511 characters. The length GL returns leaves out the
// terminator, so the string holds just the text.
std::string InfoLog(GLuint object, bool program)
{
    char log[512] = {};
    GLsizei length = 0;
    if (program)
        glGetProgramInfoLog(object, sizeof(log), &length, log);
    else
        glGetShaderInfoLog(object, sizeof(log), &length, log);
    return std::string(log, size_t(length));
}

// Returns the shader name, or 0 after logging and deleting the failed shader. The failure text is
// a printf format that must take exactly one string, the info log.
GLuint Compile(GLenum type, const std::string& text, const char* failure)
{
    GLuint shader = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    ConsolePrintf(failure, InfoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
}

bool EnsureFragmentShader()
{
    if (s_FragmentShader == 0)
        s_FragmentShader = Compile(GL_FRAGMENT_SHADER,
                                   "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid main(void) { "
                                   "outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n",
                                   "ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n%s");
    return s_FragmentShader != 0;
}

// Compiles, links and caches the program for a key. On failure it returns null and puts nothing in
// the cache, so the next request for the key tries again.
const TransformFeedbackProgramGLES30* BuildProgram(const ProgramKey& key)
{
    const uint32_t channels = std::get<0>(key), bonesPerVertex = std::get<1>(key), bones = std::get<3>(key);
    const int method = std::get<2>(key);
    if (!EnsureFragmentShader())
        return nullptr;
    const GLuint vertexShader =
        Compile(GL_VERTEX_SHADER, BuildTransformFeedbackVertexShader(channels, bonesPerVertex, method, bones),
                "ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n%s");
    if (vertexShader == 0)
        return nullptr;
    TransformFeedbackProgramGLES30 record;
    record.vertexShader = vertexShader;
    record.program = glCreateProgram();
    glAttachShader(record.program, vertexShader);
    glAttachShader(record.program, s_FragmentShader);
    // The order here is the memory layout of the output: position at 0, normal at 12, tangent at
    // 24 when both are present, 40 bytes per vertex in all. Without normals the tangent moves to
    // 12.
    const char* varyings[3];
    GLsizei varyingCount = 0;
    varyings[varyingCount++] = "out_pos";
    if (channels & kNormalBit)
        varyings[varyingCount++] = "out_normal";
    if (channels & kTangentBit)
        varyings[varyingCount++] = "out_tangent";
    // The list of captured outputs takes effect only at the next link, so this has to come before
    // glLinkProgram.
    glTransformFeedbackVaryings(record.program, varyingCount, varyings, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(record.program);
    GLint linked = 0;
    glGetProgramiv(record.program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        ConsolePrintf("ERROR: Unable to link Transform Feedback shader! Error: \n%s",
                      InfoLog(record.program, true).c_str());
        // Only the objects made for this key are deleted; the fragment shader stays because other
        // programs share it.
        glDeleteProgram(record.program);
        glDeleteShader(vertexShader);
        return nullptr;
    }
    if (method == kTFMethodUniformBuffer)
    {
        record.bones = GLint(glGetUniformBlockIndex(record.program, "MtxBlock"));
        // Ties the block to uniform buffer binding point 0, the point Flush clears once the queue
        // has run.
        glUniformBlockBinding(record.program, GLuint(record.bones), 0);
    }
    else
    {
        record.bones = glGetUniformLocation(record.program, "bones");
        if (method == kTFMethodTexture)
        {
            // glUniform1i acts on the current program, so this one is made current briefly and the
            // former one put back. The cached program state therefore stays true. The sampler
            // value is kept by the program, so setting unit 0 once is enough.
            GLint previous = 0;
            glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
            glUseProgram(record.program);
            glUniform1i(record.bones, 0);
            glUseProgram(GLuint(previous));
        }
    }
    record.vertex = glGetAttribLocation(record.program, "in_vertex");
    record.normal = glGetAttribLocation(record.program, "in_normal");
    record.tangent = glGetAttribLocation(record.program, "in_tangent");
    record.boneIndices = glGetAttribLocation(record.program, "in_boneIndices");
    record.boneWeights = glGetAttribLocation(record.program, "in_boneWeights");
    glGetError();
    // Map entries do not move when others are added, so the returned pointer stays valid until the
    // cache is cleared.
    return &(Programs()[key] = record);
}

// The offset counts bytes from the start of the buffer bound to GL_ARRAY_BUFFER at the time of the
// call, so the caller binds the source buffer first.
void FloatAttribute(GLint location, GLint count, GLsizei stride, uint32_t offset)
{
    if (location < 0)
        return;
    glEnableVertexAttribArray(GLuint(location));
    glVertexAttribPointer(GLuint(location), count, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(uintptr_t(offset)));
}

} // namespace

// Assembles the shader from pieces that must agree with the other methods: input names with the
// lookups in BuildProgram, output names with the captured varyings, and three vec4 per bone with
// the rows written by UpdateSourceBones.
std::string BuildTransformFeedbackVertexShader(uint32_t channels, uint32_t bonesPerVertex, int method,
                                               uint32_t boneCount)
{
    std::string s = "#version 300 es\n\nconst int max_bone_count = ";
    s += std::to_string(boneCount);
    s += ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \nconst highp float half_texel = "
         "0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (channels & kNormalBit)
        s += "in vec3 in_normal;\n";
    if (channels & kTangentBit)
        s += "in vec4 in_tangent;\n";
    // The indices are integer inputs and need glVertexAttribIPointer. Any count other than 2 or 4
    // is handled as a single index without a weight.
    if (bonesPerVertex == 2)
        s += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (bonesPerVertex == 4)
        s += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else
        s += "in int in_boneIndices;\n";
    s += "out vec3 out_pos;\n";
    if (channels & kNormalBit)
        s += "out vec3 out_normal;\n";
    if (channels & kTangentBit)
        s += "out vec4 out_tangent;\n";
    s += "\n";
    // Each branch leaves its mat4( call open after three vectors. The text appended after the
    // branches supplies the fourth vector and the closing bracket, so a new variant must end the
    // same way.
    if (method == kTFMethodUniformBuffer)
        s += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n#define GET_MATRIX(idx) mat4( "
             "Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
    else if (method == kTFMethodTexture)
        // highp: a vertex shader's samplers default to lowp, which would round the matrices to half floats.
        s += "uniform highp sampler2D bones;\n#define GET_MATRIX(idx) mat4(textureLod(bones, vec2(0.166, (float(idx) * "
             "max_bone_count_inv) + half_texel), 0.0), textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) "
             "+ half_texel), 0.0), textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), "
             "0.0) ";
    else
        s += "uniform vec4 bones[max_bone_count*3];\n#define GET_MATRIX(idx) mat4( bones[int(idx)*3 + 0], "
             "bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
    s += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n";
        // Names the component of each later influence: i = 1 gives y and i = 3 gives w. The first
        // influence, x, is added without a test.
        const char components[] = "yzw";
        for (uint32_t i = 1; i < bonesPerVertex; ++i)
        {
            // An influence with zero weight adds nothing, so the shader skips fetching its matrix.
            s += "\tif(in_boneWeights[" + std::to_string(i) + "] > 0.0)\n";
            s += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices." + std::string(1, components[i - 1]) +
                 ") * in_boneWeights[" + std::to_string(i) + "] ;\n ";
        }
    }
    else
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    // The matrix rows are stored as the columns of the mat4, so the vector stands on the left:
    // each output component is the dot product of the position with one row.
    s += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // A w of 0 keeps the bone's translation out of the direction; normalize then removes any
    // scale.
    if (channels & kNormalBit)
        s += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    if (channels & kTangentBit)
        s += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, "
             "in_tangent.w);\n";
    s += "}\n";
    return s;
}

TransformFeedbackSkinningInfo::TransformFeedbackSkinningInfo(DeviceStateGLES20& state) : m_State(state)
{
    m_BonesPerVertex = 4;
    Live().insert(this);
}

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo()
{
    Live().erase(this);
    // A queued skin of a record that goes must not run.
    for (auto it = Pending().begin(); it != Pending().end();)
        it = std::get<2>(*it) == this ? Pending().erase(it) : std::next(it);
    // The names are 0 after ForgetGLObjects, so a record that outlived its context makes none of
    // these delete calls.
    if (m_SourceBuffer != 0)
        glDeleteBuffers(1, &m_SourceBuffer);
    if (m_VertexArray != 0)
        glDeleteVertexArrays(1, &m_VertexArray);
    if (m_TransformFeedback != 0)
        glDeleteTransformFeedbacks(1, &m_TransformFeedback);
    delete m_Method;
}

// A 40-byte layout holds 10 floats, so a vertex takes 18 words with four bones, 14 with two and 11
// with one.
uint32_t TransformFeedbackSkinningInfo::GetSourceStrideFloats() const
{
    const uint32_t influence = m_BonesPerVertex == 2 ? 4 : (m_BonesPerVertex == 4 ? 8 : 1);
    return m_Stride / 4 + influence;
}

void TransformFeedbackSkinningInfo::UpdateSourceData(const void* vertexData, const void* boneInfluences, bool dirty)
{
    const uint32_t strideFloats = GetSourceStrideFloats();
    const uint32_t needed = strideFloats * m_VertexCount * 4;
    bool grown = false;
    if (m_SourceBuffer == 0)
        glGenBuffers(1, &m_SourceBuffer);
    // Storage only grows; a smaller mesh reuses it. The buffer name stays the same, so an existing
    // vertex array keeps pointing at the right buffer.
    if (m_SourceBufferSize < needed)
    {
        // The uniform target serves only as a place to bind for the upload, which leaves the
        // GL_ARRAY_BUFFER binding untouched.
        glBindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
        glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(needed), nullptr, GL_STATIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        m_SourceBufferSize = needed;
        grown = true;
    }
    // New storage has undefined contents, so growing forces an upload even when the caller's data
    // is not dirty.
    if ((!grown && !dirty) || vertexData == nullptr || boneInfluences == nullptr)
        return;
    std::vector<uint32_t> words(size_t(strideFloats) * m_VertexCount);
    const uint8_t* vertices = static_cast<const uint8_t*>(vertexData);
    const uint8_t* influences = static_cast<const uint8_t*>(boneInfluences);
    const uint32_t vertexBytes = m_Stride & ~3u;
    const uint32_t influenceBytes = (strideFloats - m_Stride / 4) * 4;
    uint8_t* out = reinterpret_cast<uint8_t*>(words.data());
    // Puts each vertex's influences right behind its layout floats. With 40 layout bytes and four
    // bones, weights start at byte 40, indices at 56 and the next vertex at 72.
    for (uint32_t v = 0; v < m_VertexCount; ++v)
    {
        std::memcpy(out, vertices, vertexBytes);
        std::memcpy(out + vertexBytes, influences, influenceBytes);
        out += strideFloats * 4;
        vertices += vertexBytes;
        influences += influenceBytes;
    }
    glBindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(words.size() * 4), words.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::UpdateSourceBones(int count, const float* poses)
{
    if (count < 0)
        count = 0;
    // Rounds up to a multiple of 8: 13 becomes 16, while 16 stays 16. Small changes in bone count
    // then keep the same program and vertex array.
    const uint32_t bones = (uint32_t(count) + 7u) & ~7u;
    if (bones != m_BoneCount && m_Method != nullptr)
    {
        // A method that can hold the new count is kept. The vertex array goes either way, because
        // the bone count is part of the program key and attribute locations may differ between
        // programs.
        if (!m_Method->IsSupported(bones))
        {
            delete m_Method;
            m_Method = nullptr;
        }
        if (m_VertexArray != 0)
            glDeleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
    }
    m_BoneCount = bones;
    if (m_Method == nullptr)
    {
        // Tried in order: plain uniforms, then a uniform buffer, and a texture when neither fits.
        if (UniformTFMethod::Fits(bones))
            m_Method = new UniformTFMethod;
        else if (UniformBufferTFMethod::Fits(bones))
            m_Method = new UniformBufferTFMethod;
        else
            m_Method = new TextureTFMethod(m_State);
    }
    float* rows = m_Method->Lock(m_BoneCount * 12);
    const uint32_t written = uint32_t(count) < m_BoneCount ? uint32_t(count) : m_BoneCount;
    for (uint32_t b = 0; b < written && poses != nullptr; ++b)
    {
        const float* m = poses + b * 16;
        // Turns a column-major 4x4 matrix into three rows of four and drops the last row, which
        // the shader adds as 0, 0, 0, 1. The x translation in m[12], for example, lands in the
        // fourth float of the bone's first row.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                rows[b * 12 + r * 4 + c] = m[r + 4 * c];
    }
    m_Method->Unlock();
    EnsureProgramAndVertexArray();
}

// An existing vertex array counts as up to date, so the layout fields are read only when there is
// none. SkinMesh calls this again, which covers bones that were set before the source buffer
// existed.
void TransformFeedbackSkinningInfo::EnsureProgramAndVertexArray()
{
    // Without source storage the vertex array would read client memory at address 0.
    if (m_VertexArray != 0 || m_Method == nullptr || m_SourceBuffer == 0)
        return;
    const ProgramKey key(m_ChannelMask, m_BonesPerVertex, int(m_Method->GetKind()), m_BoneCount);
    auto found = Programs().find(key);
    m_Program = found != Programs().end() ? &found->second : BuildProgram(key);
    if (m_Program == nullptr)
        return; // the failure was reported; this skin is skipped
    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    const GLsizei stride = GLsizei(GetSourceStrideFloats() * 4);
    // The offsets follow the packing in UpdateSourceData: position, normal, tangent, weights,
    // indices. An absent channel takes no room.
    uint32_t offset = 0;
    FloatAttribute(m_Program->vertex, 3, stride, offset);
    offset += 12;
    if (m_ChannelMask & kNormalBit)
    {
        FloatAttribute(m_Program->normal, 3, stride, offset);
        offset += 12;
    }
    if (m_ChannelMask & kTangentBit)
    {
        FloatAttribute(m_Program->tangent, 4, stride, offset);
        offset += 16;
    }
    if (m_BonesPerVertex == 2 || m_BonesPerVertex == 4)
    {
        FloatAttribute(m_Program->boneWeights, GLint(m_BonesPerVertex), stride, offset);
        offset += m_BonesPerVertex * 4;
    }
    if (m_Program->boneIndices >= 0)
    {
        const GLint components = m_BonesPerVertex == 2 || m_BonesPerVertex == 4 ? GLint(m_BonesPerVertex) : 1;
        glEnableVertexAttribArray(GLuint(m_Program->boneIndices));
        glVertexAttribIPointer(GLuint(m_Program->boneIndices), components, GL_INT, stride,
                               reinterpret_cast<const void*>(uintptr_t(offset)));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::ForgetGLObjects()
{
    for (auto it = Pending().begin(); it != Pending().end();)
        it = std::get<2>(*it) == this ? Pending().erase(it) : std::next(it);
    if (m_Method != nullptr)
        m_Method->ForgetNames();
    delete m_Method;
    m_Method = nullptr;
    // With a size of 0 the next UpdateSourceData sees the buffer as too small, which allocates it
    // and forces the upload.
    m_SourceBuffer = m_VertexArray = m_TransformFeedback = 0;
    m_SourceBufferSize = 0;
    m_BoneCount = 0;
    m_Program = nullptr;
}

void TransformFeedbackSkinningInfo::SkinMesh(bool last)
{
    if (m_TransformFeedback == 0)
        glGenTransformFeedbacks(1, &m_TransformFeedback);
    EnsureProgramAndVertexArray();
    if (m_Program != nullptr && m_VertexArray != 0 && m_DestVBO != nullptr)
        Pending().insert(PendingSkin(m_Program->program, m_TransformFeedback, this));
    // Runs the queue even if this record was not queued, so the skins queued before it are still
    // drawn.
    if (last)
        Flush();
}

// Called by Flush with rasterisation already off. It reads the record's fields at this moment, so
// changes made after queueing take effect.
void TransformFeedbackSkinningInfo::Draw()
{
    GLES3VBO* destination = dynamic_cast<GLES3VBO*>(m_DestVBO);
    if (destination == nullptr)
        return;
    if (GetGraphicsCapsGLES30().maliEmulatorWorkarounds)
        glFlush();
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, m_TransformFeedback);
    // The indexed buffer binding belongs to the bound transform feedback object, so the object is
    // bound first.
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, destination->GetStreamOutputBuffer());
    // The program cannot be changed while transform feedback is active, so program, matrices and
    // vertex array are all set before glBeginTransformFeedback.
    UseProgramCached(m_State, m_Program->program);
    m_Method->Bind(m_Program->bones);
    glBindVertexArray(m_VertexArray);
    glBeginTransformFeedback(GL_POINTS);
    // One point per vertex writes exactly one output vertex, in source order, so indices into the
    // mesh stay valid.
    glDrawArrays(GL_POINTS, 0, GLsizei(m_VertexCount));
    glEndTransformFeedback();
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    m_Method->AfterDraw();
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
}

void TransformFeedbackSkinningInfo::Flush()
{
    // An empty queue leaves all GL state untouched.
    if (Pending().empty())
        return;
    glEnable(GL_RASTERIZER_DISCARD);
    for (const PendingSkin& skin : Pending())
        std::get<2>(skin)->Draw();
    Pending().clear();
    glDisable(GL_RASTERIZER_DISCARD);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    glBindVertexArray(0);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
}

size_t GetTransformFeedbackProgramCount()
{
    return Programs().size();
}

// Needs a current context. Records point into this map, so none may draw with its old pointer once
// the map is cleared.
void DeleteTransformFeedbackPrograms()
{
    for (auto& entry : Programs())
    {
        glDeleteProgram(entry.second.program);
        glDeleteShader(entry.second.vertexShader);
    }
    Programs().clear();
    if (s_FragmentShader != 0)
        glDeleteShader(s_FragmentShader);
    s_FragmentShader = 0;
}

void ForgetTransformFeedbackPrograms()
{
    Programs().clear();
    // Queue entries carry names of programs that went with the context, so they are dropped too.
    Pending().clear();
    s_FragmentShader = 0;
}

void ForgetTransformFeedbackObjects()
{
    // ForgetGLObjects does not change the set of live records, so iterating over it here is valid.
    for (TransformFeedbackSkinningInfo* info : Live())
        info->ForgetGLObjects();
}
