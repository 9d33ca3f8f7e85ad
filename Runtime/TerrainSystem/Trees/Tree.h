#pragma once
// A standalone tree (class id 193): the component a tree prefab's game object carries when it stands
// in a scene on its own. Just before its mesh renderer draws ("OnWillRenderObject"), it hands the
// wind at the tree, turned into the tree's own axes, to the renderer's shaders as "_Wind", so a single
// tree sways like a terrain's trees. Main thread only.
#include "Runtime/Objects/Scene/Component.h"

class Tree : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(Tree, ClassID::kTree, Norvo::Component)

  public:
    explicit Tree(MemLabel label) : Norvo::Component(label) {}

    // Registers the "OnWillRenderObject" handler and looks "_Wind" up.
    static void InitializeClass();
    // The renderer's will-render bit, so the render loop sends the message.
    uint32_t GetMessageMask() override { return 16; }
    void OnWillRenderObject();
};
