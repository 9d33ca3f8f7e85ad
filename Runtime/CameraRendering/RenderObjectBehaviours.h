#pragma once
// The script behaviours whose script defines "OnRenderObject", in registration order, held by
// instance id. Every camera render calls each of them once after its render loop (Camera::Render).
// A call may add or remove behaviours: the pass walks the list moved aside and links each entry back
// just before its call, so a behaviour removed during the pass is not called any more, and one added
// during it is called from the next render on. Main thread only.
#include <vector>

namespace Norvo
{
class Component;
}

class RenderObjectBehaviourList
{
  public:
    // Runs the script's start step when due, then "OnRenderObject" while its game object is active.
    typedef void (*Call)(Norvo::Component& behaviour);

    // Appends at the end; a behaviour already listed keeps its place.
    void Add(Norvo::Component& behaviour, Call call);
    void Remove(Norvo::Component& behaviour);
    // Behaviours destroyed without leaving the list are skipped and dropped.
    void CallAll();
    size_t Size() const { return m_Entries.size(); }

  private:
    struct Entry
    {
        int instanceID;
        Call call;
    };
    typedef std::vector<Entry> Entries;

    Entries m_Entries;
    // The entries of each pass in progress not yet called (a call may render another camera).
    std::vector<Entries*> m_Passes;
};
