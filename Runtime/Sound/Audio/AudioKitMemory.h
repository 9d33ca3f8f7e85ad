#pragma once
// Routes the sound kit's sample memory to the engine allocator, labelled by the kit's memory type.
// Installed before the kit's system is first created; the callbacks run on any kit thread (the engine
// allocator is thread-safe).
void InstallAudioKitMemory();
