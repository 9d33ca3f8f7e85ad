/*
 * Asks the cache for framebuffers by key, a colour count with colour surfaces and a depth surface,
 * and checks when a record is shared, made anew, reported or dropped. The fixture owns the
 * surfaces, while keys and cache records refer to them by plain pointer. A surface therefore has
 * to outlive the records that use it, or be taken out with ForgetSurface first.
 */
#include "Runtime/GfxDevices/GLES30/FramebufferCacheGLES30.h"

#include <memory>

#include "Runtime/GfxDevices/GLES30/RenderSurfaceGLES30.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30Test.h"

namespace
{
class FramebufferCacheGLES30_ : public GLES30Test
{
  protected:
    void TearDown() override
    {
        if (!IsSkipped())
        {
            // The cache goes before the surfaces its keys point at, and both go while the GL
            // context is still there to delete their names.
            cache.reset();
            surfaces.clear();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        GLES30Test::TearDown();
    }
    // The surface belongs to `surfaces`, so the returned pointer is good until TearDown. `color`
    // is false for depth surfaces.
    RenderBufferGLES30* Buffer(GLenum format, bool color = true)
    {
        surfaces.emplace_back(new RenderBufferGLES30(format, 8, 8, 1));
        surfaces.back()->isColor = color;
        return static_cast<RenderBufferGLES30*>(surfaces.back().get());
    }
    // The count is given apart from the list, so a key can hold surfaces beyond its colour count.
    // The list must not be longer than key.color.
    static FramebufferKeyGLES30 Key(int count, std::initializer_list<RenderSurfaceGLES30*> colors,
                                    RenderSurfaceGLES30* depth)
    {
        FramebufferKeyGLES30 key;
        key.colorCount = count;
        int i = 0;
        for (RenderSurfaceGLES30* color : colors)
            key.color[i++] = color;
        key.depth = depth;
        return key;
    }

    std::vector<std::unique_ptr<RenderSurfaceGLES30>> surfaces;
    // Declared after `surfaces` and so destroyed before them, also when a skipped test leaves out
    // the explicit reset.
    std::unique_ptr<FramebufferCacheGLES30> cache{new FramebufferCacheGLES30};
};
} // namespace

TEST_F(FramebufferCacheGLES30_, AnEqualKeyGivesTheSameCompleteFramebuffer)
{
    RenderBufferGLES30* color = Buffer(GL_RGBA8);
    RenderBufferGLES30* other = Buffer(GL_RGBA8);
    RenderBufferGLES30* depth = Buffer(GL_DEPTH24_STENCIL8, false);
    LogCapture log;
    FramebufferGLES30* first = cache->GetFramebuffer(Key(1, {color}, depth));
    ASSERT_NE(nullptr, first);
    EXPECT_NE(0u, first->framebuffer);
    EXPECT_FALSE(log.Contains("not complete")) << log.All();
    // An unused slot past the colour count is not part of the key.
    EXPECT_EQ(first, cache->GetFramebuffer(Key(1, {color, other}, depth)));
    // The second lookup added no record, although its unused slot held another surface.
    EXPECT_EQ(1u, cache->GetFramebufferCount());
    EXPECT_NE(first, cache->GetFramebuffer(Key(2, {color, other}, depth)));
    EXPECT_NE(first, cache->GetFramebuffer(Key(1, {color}, nullptr)));

    glBindFramebuffer(GL_FRAMEBUFFER, first->framebuffer);
    EXPECT_EQ(unsigned(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
    GLint stencil = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &stencil);
    EXPECT_EQ(GLint(depth->GetRenderbuffer()), stencil) << "a depth-stencil surface is the stencil too";
}

TEST_F(FramebufferCacheGLES30_, AnExistingNameIsWrappedUnchecked)
{
    LogCapture log;
    // A depth format in a colour slot would be reported if the status were checked; the empty log
    // shows that a name passed in is taken as it is.
    FramebufferGLES30* record = cache->GetFramebuffer(Key(1, {Buffer(GL_DEPTH_COMPONENT16)}, nullptr), 77);
    EXPECT_EQ(77u, record->framebuffer);
    EXPECT_EQ(0u, log.Count());
    // With 0 in the record, the cache has no foreign name to delete in TearDown.
    record->framebuffer = 0; // not ours to delete
}

TEST_F(FramebufferCacheGLES30_, AnIncompleteFramebufferIsReportedAndKept)
{
    LogCapture log;
    // A depth format cannot be a colour attachment.
    FramebufferGLES30* record = cache->GetFramebuffer(Key(1, {Buffer(GL_DEPTH_COMPONENT16)}, nullptr));
    EXPECT_TRUE(log.Contains("Framebuffer is not complete: INCOMPLETE_ATTACHMENT")) << log.All();
    // The record keeps its GL name and its place in the cache despite the error.
    EXPECT_NE(0u, record->framebuffer);
    EXPECT_EQ(1u, cache->GetFramebufferCount());
}

TEST_F(FramebufferCacheGLES30_, BindingSetsDrawBuffersAndConsumesDiscards)
{
    // Four colours and a depth-stencil surface make six attachments, since depth and stencil are
    // named separately.
    RenderBufferGLES30* colors[4] = {Buffer(GL_RGBA8), Buffer(GL_RGBA8), Buffer(GL_RGBA8), Buffer(GL_RGBA8)};
    RenderBufferGLES30* depth = Buffer(GL_DEPTH24_STENCIL8, false);
    for (RenderBufferGLES30* color : colors)
        color->discardPending = true;
    depth->discardPending = true;
    FramebufferGLES30* record = cache->GetFramebuffer(Key(4, {colors[0], colors[1], colors[2], colors[3]}, depth));
    cache->BindFramebuffer(*record);
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError()) << "six attachments invalidated at once";
    for (int i = 0; i < 4; ++i)
    {
        GLint buffer = 0;
        glGetIntegerv(GL_DRAW_BUFFER0 + i, &buffer);
        EXPECT_EQ(GLint(GL_COLOR_ATTACHMENT0 + i), buffer) << i;
        // The flag is good for one bind; left set, it would throw away at the next bind what had
        // been drawn since.
        EXPECT_FALSE(colors[i]->discardPending);
    }
    EXPECT_FALSE(depth->discardPending);
}

TEST_F(FramebufferCacheGLES30_, ForgettingASurfaceDropsExactlyTheFramebuffersUsingIt)
{
    RenderBufferGLES30* a = Buffer(GL_RGBA8);
    RenderBufferGLES30* b = Buffer(GL_RGBA8);
    RenderBufferGLES30* depth = Buffer(GL_DEPTH24_STENCIL8, false);
    // The names are copied because ForgetSurface destroys the records.
    const GLuint withA = cache->GetFramebuffer(Key(1, {a}, depth))->framebuffer;
    // Here `a` sits in the second slot, so finding it takes a search of all used colour slots, not
    // just the first.
    cache->GetFramebuffer(Key(2, {b, a}, nullptr));
    const GLuint onlyB = cache->GetFramebuffer(Key(1, {b}, depth))->framebuffer;
    ASSERT_EQ(3u, cache->GetFramebufferCount());
    // Drops {a, depth} and {b, a}, and leaves {b, depth} for the depth check below.
    cache->ForgetSurface(a);
    EXPECT_EQ(1u, cache->GetFramebufferCount());
    EXPECT_FALSE(glIsFramebuffer(withA));
    EXPECT_TRUE(glIsFramebuffer(onlyB));
    cache->ForgetSurface(depth);
    EXPECT_EQ(0u, cache->GetFramebufferCount());
}

TEST_F(FramebufferCacheGLES30_, ScratchRenderbuffersAreSharedPerFormatAndSize)
{
    RenderBufferGLES30* one = cache->GetSharedRenderbuffer(GL_RGBA8, 16, 8);
    EXPECT_EQ(one, cache->GetSharedRenderbuffer(GL_RGBA8, 16, 8));
    // Width and height are told apart: 16×8 and 8×16 have the same area but separate storage.
    EXPECT_NE(one, cache->GetSharedRenderbuffer(GL_RGBA8, 8, 16));
    EXPECT_NE(one, cache->GetSharedRenderbuffer(GL_RGB565, 16, 8));
    FramebufferGLES30* scratch = cache->GetFramebufferForFormats(GL_RGBA8, GL_DEPTH24_STENCIL8, 16, 8);
    // The framebuffer is built from the same shared renderbuffer, so everyone asking for this
    // format and size draws into one storage.
    EXPECT_EQ(one, scratch->key.color[0]);
    EXPECT_EQ(scratch, cache->GetFramebufferForFormats(GL_RGBA8, GL_DEPTH24_STENCIL8, 16, 8));
}
