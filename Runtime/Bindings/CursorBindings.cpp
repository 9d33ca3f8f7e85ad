// The native side of NorvoEngine.Cursor, and of NorvoEngineInternal.Reproduction, which only internal
// development builds offer.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Cursor/CursorState.h"

namespace
{
// Anything but a live Texture2D restores the default cursor.
void Cursor_INTERNAL_CALL_SetCursor(ScriptingObject* texture, const Vector2f* hotspot, int cursorMode)
{
    SetCursor(ScriptingWrapperToObject(texture, ClassID::kTexture2D), hotspot->x, hotspot->y, cursorMode);
}

void Reproduction_CaptureScreenshot()
{
    Scripting::RaiseNorvoException("This method only works with internal development builds.");
}

const InternalCall kCursorCalls[] = {
    {"NorvoEngineInternal.Reproduction::CaptureScreenshot", NORVO_BINDING(Reproduction_CaptureScreenshot)},
    {"NorvoEngine.Cursor::INTERNAL_CALL_SetCursor", NORVO_BINDING(Cursor_INTERNAL_CALL_SetCursor)},
};
} // namespace

void RegisterCursorBindings()
{
    RegisterInternalCalls(kCursorCalls);
}
