#pragma once
// The skinned-mesh update list: the renderers that are visible, enabled and active, in the order
// they joined. Private to the skinned mesh renderer; made by its class initialiser, freed by its
// clean-up.
#include "Runtime/Objects/Scene/IntrusiveList.h"

class SkinnedMeshRenderer;

IntrusiveList<SkinnedMeshRenderer>& GetSkinnedMeshUpdateList();
