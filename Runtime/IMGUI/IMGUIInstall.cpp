/*
 * Fills the player's table of GUI services with functions that forward to the GUI manager or to
 * the event queue, and resets those globals again. The manager is looked up on each call, so
 * input, repaint and mouse queries made while none exists do nothing or answer false. The queue
 * needs no manager: events can be pushed and cleared before one is created.
 */
#include "Runtime/IMGUI/IMGUIInstall.h"

#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIScriptingHooks.h"
#include "Runtime/Player/Services/GUIServices.h"

namespace
{
void ProcessInputEvents()
{
    if (GUIManager* manager = GetGUIManager())
        manager->DispatchQueuedInput();
}

void QueueEvent(const InputEvent& event)
{
    GetGUIEventQueue().Push(event);
}

bool UsedMouseThisFrame()
{
    GUIManager* manager = GetGUIManager();
    return manager && manager->GetMouseUsed();
}

void RepaintGUI()
{
    if (GUIManager* manager = GetGUIManager())
        manager->Repaint();
}

void ClearEventQueue()
{
    GetGUIEventQueue().Clear();
}

// At graphics start-up, once the built-in resources are known: labels draw without a script's font.
void UseBuiltinDefaultFont()
{
    SetGUIDefaultFont(LoadBuiltinDefaultFont());
}
} // namespace

void InstallIMGUIServices()
{
    GUIServices& gui = GetGUIServices();
    gui.processInputEvents = &ProcessInputEvents;
    gui.queueEvent = &QueueEvent;
    gui.usedMouseThisFrame = &UsedMouseThisFrame;
    gui.repaint = &RepaintGUI;
    gui.clearEventQueue = &ClearEventQueue;
    gui.createManager = &GUIManager::Create;
    gui.destroyManager = &GUIManager::Destroy;
    gui.setDefaultFont = &UseBuiltinDefaultFont;
}

void ResetIMGUIGlobals()
{
    // The manager goes first, so that its destruction still finds the queue, the hooks and the
    // drawing resources as they were.
    GUIManager::Destroy();
    GetGUIEventQueue().Clear();
    GetGUIScriptingHooks() = GUIScriptingHooks();
    ResetGUIDrawingResources();
}
