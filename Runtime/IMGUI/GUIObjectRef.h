#pragma once
// A reference by instance id to an engine object of a class the engine does not define yet (the GUI's
// textures and fonts), serialized like PPtr under the engine's own type name ("PPtr<Texture2D>").
#include <cstdint>

template <class ClassName> class GUIObjectRef
{
  public:
    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    bool operator==(const GUIObjectRef& other) const { return m_InstanceID == other.m_InstanceID; }
    bool operator!=(const GUIObjectRef& other) const { return m_InstanceID != other.m_InstanceID; }

    static const char* GetTypeString() { return ClassName::kTypeString; }
    // "m_FileID" and "m_PathID"; only readers and remaps with write-back store the id.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        int32_t instanceID = m_InstanceID;
        transfer.TransferReferenceID(instanceID);
        if (transfer.StoresReferences())
            m_InstanceID = instanceID;
    }

  private:
    int m_InstanceID = 0;
};

struct GUITextureClassName
{
    static constexpr const char* kTypeString = "PPtr<Texture2D>";
};
struct GUIFontClassName
{
    static constexpr const char* kTypeString = "PPtr<Font>";
};

typedef GUIObjectRef<GUITextureClassName> GUITextureRef;
typedef GUIObjectRef<GUIFontClassName> GUIFontRef;
