/*
 * Lets a scripted view in the engine draw the social alerts and press their buttons. The view
 * pulls: its internal calls fetch the screens through the registered function and look the alert
 * up again by number, so no alert pointer is kept between calls. Showing the view is a separate
 * path, which queues MakeView on the plug-in messages and remembers the object it made by instance
 * ID. Registration has to come before the calls can find any screens.
 */
#include "Classes/Social/PlatformAlertView.h"

#include <string>

#include "Platform/Social/SocialScreens.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Loading/PlayerLevelState.h"

namespace
{
// Zero means no view was made. An ID is kept instead of a pointer because the object can be
// destroyed elsewhere, and looking the ID up shows that.
int s_ViewInstanceID = 0;
SocialScreens* (*s_Screens)() = nullptr;

SocialScreens* Screens()
{
    return s_Screens ? s_Screens() : nullptr;
}

// Null when there are no screens or the alert is not found; the calls below turn that into an
// empty string or a count of 0, so a script holding an old number gets a harmless answer.
const SocialScreens::Alert* Shown(int alert)
{
    SocialScreens* screens = Screens();
    return screens ? screens->FindShown(alert) : nullptr;
}

int PlatformAlertView_GetShownAlert()
{
    SocialScreens* screens = Screens();
    return screens ? screens->ShownAlert() : 0;
}

ScriptingString* PlatformAlertView_GetAlertTitle(int alert)
{
    const SocialScreens::Alert* shown = Shown(alert);
    return Scripting::StringToManaged(shown ? shown->title.c_str() : "");
}

ScriptingString* PlatformAlertView_GetAlertMessage(int alert)
{
    const SocialScreens::Alert* shown = Shown(alert);
    return Scripting::StringToManaged(shown ? shown->message.c_str() : "");
}

int PlatformAlertView_GetAlertButtonCount(int alert)
{
    const SocialScreens::Alert* shown = Shown(alert);
    return shown ? static_cast<int>(shown->buttons.size()) : 0;
}

ScriptingString* PlatformAlertView_GetAlertButton(int alert, int button)
{
    const SocialScreens::Alert* shown = Shown(alert);
    // The index comes from a script, so both ends are checked before the list is read; the null
    // test has to come first.
    if (!shown || button < 0 || button >= static_cast<int>(shown->buttons.size()))
        return Scripting::StringToManaged("");
    return Scripting::StringToManaged(shown->buttons[button].c_str());
}

MonoBoolean PlatformAlertView_PressAlert(int alert, int button)
{
    SocialScreens* screens = Screens();
    return screens && screens->Press(alert, button);
}

const InternalCall kPlatformAlertViewCalls[] = {
    {"NorvoEngine.PlatformAlertView::INTERNAL_GetShownAlert", NORVO_BINDING(PlatformAlertView_GetShownAlert)},
    {"NorvoEngine.PlatformAlertView::INTERNAL_GetAlertTitle", NORVO_BINDING(PlatformAlertView_GetAlertTitle)},
    {"NorvoEngine.PlatformAlertView::INTERNAL_GetAlertMessage", NORVO_BINDING(PlatformAlertView_GetAlertMessage)},
    {"NorvoEngine.PlatformAlertView::INTERNAL_GetAlertButtonCount",
     NORVO_BINDING(PlatformAlertView_GetAlertButtonCount)},
    {"NorvoEngine.PlatformAlertView::INTERNAL_GetAlertButton", NORVO_BINDING(PlatformAlertView_GetAlertButton)},
    {"NorvoEngine.PlatformAlertView::INTERNAL_PressAlert", NORVO_BINDING(PlatformAlertView_PressAlert)},
};

bool ViewExists()
{
    // The ID alone is not enough: a view that has since been destroyed must count as missing, so
    // that a new one can be made.
    return s_ViewInstanceID != 0 && Object::IDToPointer(s_ViewInstanceID);
}

// The plug-in message drain's call; one asked for again before it ran finds the view made.
void MakeView(const char*)
{
    if (ViewExists())
        return;
    // Any ID still here belongs to a dead object. With it cleared, a failure in the steps below
    // leaves no view recorded and a later request tries again.
    s_ViewInstanceID = 0;
    ScriptingClass* viewClass = Scripting::GetEngineClass("PlatformAlertView", true);
    if (!viewClass)
        return;
    // Hidden from scene saving (hide flags 1), as the engine's own dialogs are.
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectWithHideFlags("", true, 1, "Transform", nullptr);
    if (!gameObject)
        return;
    if (!Norvo::AddComponent(*gameObject, MonoBehaviour::kClassID, viewClass))
    {
        // Without its behaviour the object would draw nothing, so it is not left in the scene.
        DestroyObjectWithChecks(gameObject);
        return;
    }
    DontDestroyOnLoad(gameObject);
    // Recorded last, once the object has its behaviour and is set to outlive level loads.
    s_ViewInstanceID = gameObject->GetInstanceID();
}
} // namespace

void ShowPlatformAlertView()
{
    // The request may come from a script's plug-in call, in the middle of that script's frame and its
    // GUI event: the view is made where the frame delivers plug-in work, not inside the call.
    if (!ViewExists())
        SendPluginCallback(&MakeView, "");
}

void RegisterPlatformAlertViewBindings(SocialScreens* (*screens)())
{
    // The function is kept, not its result, so screens that are made or replaced later are still
    // found.
    s_Screens = screens;
    RegisterInternalCalls(kPlatformAlertViewCalls);
}
