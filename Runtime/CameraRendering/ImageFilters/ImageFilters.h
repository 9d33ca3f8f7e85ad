#pragma once
// A camera's post-processing chain: every script behaviour on the camera's game object that renders
// images registers a filter, kept in the behaviours' component order; filters marked "opaque" run
// right after the opaque geometry, the others at the end of the camera's render. Each filter reads a
// source render texture and writes a destination; temporaries come from the temporary pool and are
// handed from filter to filter (one spare per run), and after a filter that transforms HDR to LDR the
// rest of the chain uses LDR textures. Should a temporary not be had, the chain is skipped with one
// error and its source copied to the destination, so nothing lands on the back buffer unasked.
// Owned by the camera's render loop; the two member textures live from Prepare to the end of the
// final DoRender of one camera render. Main thread only.
#include <vector>

class RenderTexture;
namespace Norvo
{
class Component;
}

typedef void (*ImageFilterFunction)(Norvo::Component& behaviour, RenderTexture* source, RenderTexture* destination);

struct ImageFilter
{
    Norvo::Component* behaviour = nullptr;
    ImageFilterFunction render = nullptr;
    bool transformsToLDR = false;
    bool afterOpaque = false;
};

class ImageFilters
{
  public:
    ~ImageFilters();

    // Into the after-opaque or the final list, after the last filter whose behaviour comes no later
    // on the game object (at the front when none does).
    void AddImageFilter(const ImageFilter& filter);
    // Every entry with this behaviour and function, from both lists.
    void RemoveImageFilter(const ImageFilter& filter);

    // Takes the member textures the chain renders through; nothing without filters or need.
    void Prepare(bool needsIntermediate, bool hdr, int antiAliasing);
    // Runs the after-opaque or the final list into destination (null: the back buffer).
    void DoRender(RenderTexture* destination, bool needsIntermediate, bool afterOpaque, bool rendersDirectly, bool hdr);

    RenderTexture* GetFirstTarget() const { return m_FirstTarget; }
    RenderTexture* GetFinalTarget() const { return m_FinalTarget; }
    RenderTexture* GetAfterOpaqueTarget(bool needsIntermediate, bool forViewport) const;
    const std::vector<ImageFilter>& GetAfterOpaqueFilters() const { return m_AfterOpaqueFilters; }
    const std::vector<ImageFilter>& GetFilters() const { return m_Filters; }
    bool HasFilters() const { return !m_AfterOpaqueFilters.empty() || !m_Filters.empty(); }

  private:
    // Back to the pool unless it is one of the member textures; a member is cleared when released.
    void ReleaseUnlessMember(RenderTexture* texture);
    void ReleaseMember(RenderTexture*& member);

    std::vector<ImageFilter> m_AfterOpaqueFilters;
    std::vector<ImageFilter> m_Filters;
    RenderTexture* m_FirstTarget = nullptr;  // with depth; the camera renders into it
    RenderTexture* m_SecondTarget = nullptr; // without depth; the after-opaque result
    RenderTexture* m_FinalTarget = nullptr;
};

// The index of the behaviour among its game object's components, -1 without one.
int GetComponentIndex(const Norvo::Component& behaviour);
// Engine reset: the one-time messages may be given again.
void ResetImageFilterGlobals();
