// The native side of the full-screen movie calls of NorvoEngine.Handheld and NorvoEngine.iPhoneUtils
// (the colour becomes four bytes and the shell's movie player starts) and of the camera and microphone
// permission request of NorvoEngine.Application. Main thread.
#include <algorithm>
#include <cmath>

#include "Runtime/Bindings/AsyncOperationWrapper.h"
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/MediaBindingServices.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

namespace
{
// Clamps before scaling, because a value outside 0 to 255 would wrap in the cast to a byte. It
// rounds to nearest with halves going up: 0.5 gives 127.5 and so 128, while 1.7 gives 255.
uint8_t MovieColorComponentByte(float component)
{
    return static_cast<uint8_t>(std::lround(std::min(std::max(component, 0.0f), 1.0f) * 255.0f));
}

MonoBoolean Handheld_INTERNAL_CALL_PlayFullScreenMovie(ScriptingString* path, const ColorRGBAf* color, int controlMode,
                                                       int scalingMode)
{
    // The order r, g, b, a is the one the playFullScreenMovie slot expects.
    const uint8_t bytes[4] = {MovieColorComponentByte(color->r), MovieColorComponentByte(color->g),
                              MovieColorComponentByte(color->b), MovieColorComponentByte(color->a)};
    if (GetMediaBindingServices().playFullScreenMovie)
        GetMediaBindingServices().playFullScreenMovie(MonoStringToCpp(path), bytes, controlMode, scalingMode);
    // True even when no player is installed; the player's own answer is not looked at.
    return true;
}

// Serves both PlayMovie and PlayMovieURL, so the string may be a path or a URL and is passed on
// unchanged. The result is dropped because this call returns nothing.
void iPhoneUtils_INTERNAL_CALL_PlayMovie(ScriptingString* path, const ColorRGBAf* color, int controlMode,
                                         int scalingMode)
{
    Handheld_INTERNAL_CALL_PlayFullScreenMovie(path, color, controlMode, scalingMode);
}

// Null while another request is pending (the shell has logged why).
ScriptingObject* Application_RequestUserAuthorization(int mode)
{
    // With no shell service installed the managed caller gets null, just as for a refused request,
    // so it must handle null.
    if (!GetMediaBindingServices().createUserAuthorizationOperation)
        return nullptr;
    AsyncOperation* operation = GetMediaBindingServices().createUserAuthorizationOperation(mode);
    if (!operation)
        return nullptr;
    // The service returns a reference that its caller owns; it goes straight into the managed
    // wrapper and is not released here.
    return NewManagedAsyncOperation(GetMonoManager().GetWellKnown().AsyncOperation, operation);
}

const InternalCall kMediaCalls[] = {
    {"NorvoEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie",
     NORVO_BINDING(Handheld_INTERNAL_CALL_PlayFullScreenMovie)},
    {"NorvoEngine.iPhoneUtils::INTERNAL_CALL_PlayMovie", NORVO_BINDING(iPhoneUtils_INTERNAL_CALL_PlayMovie)},
    {"NorvoEngine.iPhoneUtils::INTERNAL_CALL_PlayMovieURL", NORVO_BINDING(iPhoneUtils_INTERNAL_CALL_PlayMovie)},
    {"NorvoEngine.Application::RequestUserAuthorization", NORVO_BINDING(Application_RequestUserAuthorization)},
};
} // namespace

MediaBindingServices& GetMediaBindingServices()
{
    // Built on the first call, so the slots can be filled whatever the order of static
    // initialisation. Each caller gets the same instance, whose slots stay null until they are
    // installed.
    static MediaBindingServices services;
    return services;
}

void RegisterMediaBindings()
{
    RegisterInternalCalls(kMediaCalls);
}
