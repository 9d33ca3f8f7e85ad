#pragma once
// What the player loop, pause and quit need of audio and video playback, which live above this library.
// Filled by the application's assembly point (InstallEngineServices); a null slot does nothing. Main
// thread only; written while no frame runs.
struct AudioServices
{
    typedef void (*Function)();

    Function fixedUpdate = nullptr;
    Function update = nullptr;
    Function updateVideoTextures = nullptr;
    void (*setPaused)(bool paused) = nullptr;
    Function stopOnQuit = nullptr;
    // A replacing scene load is about to unload the current scene (video textures pause).
    Function willChangeScene = nullptr;
};

AudioServices& GetAudioServices();
