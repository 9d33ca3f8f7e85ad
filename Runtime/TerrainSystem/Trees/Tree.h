#pragma once
// A standalone tree (class id 193): a component that marks a tree prefab's game object. So far it has
// no fields of its own; taking the wind is a step the tree code fills.
#include "Runtime/Objects/Scene/Component.h"

class Tree : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(Tree, ClassID::kTree, Norvo::Component)

  public:
    explicit Tree(MemLabel label) : Norvo::Component(label) {}
};
