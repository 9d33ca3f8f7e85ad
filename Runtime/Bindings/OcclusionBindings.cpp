// The native side of NorvoEngine.OcclusionArea and NorvoEngine.OcclusionPortal: the area's box read
// and written as stored, and the portal's open flag, which the portal pushes to the occlusion gates.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionArea.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
// The vector comes back through a pointer to the caller's variable instead of as a return value.
// If self is null or destroyed, the conversion raises and *value is left as it was.
void OcclusionArea_INTERNAL_get_center(ScriptingObject* self, Vector3f* value)
{
    if (OcclusionArea* area = ScriptingObjectToObjectOrThrow<OcclusionArea>(self))
        *value = area->GetCenter();
}

void OcclusionArea_INTERNAL_set_center(ScriptingObject* self, const Vector3f* value)
{
    // The throwing conversion yields null after raising, so the test is needed even though the
    // script already has its exception.
    if (OcclusionArea* area = ScriptingObjectToObjectOrThrow<OcclusionArea>(self))
        area->SetCenter(*value);
}

void OcclusionArea_INTERNAL_get_size(ScriptingObject* self, Vector3f* value)
{
    if (OcclusionArea* area = ScriptingObjectToObjectOrThrow<OcclusionArea>(self))
        *value = area->GetSize();
}

// No range check or sign change happens here: a size of (-1, 2, 3) reaches SetSize as exactly
// that.
void OcclusionArea_INTERNAL_set_size(ScriptingObject* self, const Vector3f* value)
{
    if (OcclusionArea* area = ScriptingObjectToObjectOrThrow<OcclusionArea>(self))
        area->SetSize(*value);
}

MonoBoolean OcclusionPortal_get_open(ScriptingObject* self)
{
    OcclusionPortal* portal = ScriptingObjectToObjectOrThrow<OcclusionPortal>(self);
    // The null test comes first so that a destroyed portal answers false instead of being read.
    return portal && portal->GetOpen();
}

void OcclusionPortal_set_open(ScriptingObject* self, MonoBoolean open)
{
    // Any non-zero byte from the managed side counts as open; the comparison makes it a real bool
    // before it reaches the portal.
    if (OcclusionPortal* portal = ScriptingObjectToObjectOrThrow<OcclusionPortal>(self))
        portal->SetOpen(open != 0);
}

// The vector accessors take pointers and the portal's flag goes by value, so a function's
// parameters must keep the form its managed method uses.
const InternalCall kOcclusionCalls[] = {
    {"NorvoEngine.OcclusionArea::INTERNAL_get_center", NORVO_BINDING(OcclusionArea_INTERNAL_get_center)},
    {"NorvoEngine.OcclusionArea::INTERNAL_set_center", NORVO_BINDING(OcclusionArea_INTERNAL_set_center)},
    {"NorvoEngine.OcclusionArea::INTERNAL_get_size", NORVO_BINDING(OcclusionArea_INTERNAL_get_size)},
    {"NorvoEngine.OcclusionArea::INTERNAL_set_size", NORVO_BINDING(OcclusionArea_INTERNAL_set_size)},
    {"NorvoEngine.OcclusionPortal::get_open", NORVO_BINDING(OcclusionPortal_get_open)},
    {"NorvoEngine.OcclusionPortal::set_open", NORVO_BINDING(OcclusionPortal_set_open)},
};
} // namespace

void RegisterOcclusionBindings()
{
    RegisterInternalCalls(kOcclusionCalls);
}
