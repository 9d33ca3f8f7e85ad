#pragma once
// The list of objects a scene needs loaded before its own objects (class id 150): in a shared-assets
// file, the object with local file id 1.
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"

class PreloadData : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(PreloadData, ClassID::kPreloadData, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit PreloadData(MemLabel label) : NamedObject(label) {}
    ~PreloadData() override = default;

    std::vector<PPtr<Object>> m_Assets;
};

void RegisterLoadingClasses();
