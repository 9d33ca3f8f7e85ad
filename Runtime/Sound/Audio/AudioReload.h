#pragma once
// What a restart of the sound kit rebuilds beyond the manager itself: every script filter takes its
// behaviour's enabled state again (bypassed when disabled), and the script buffer pair is made anew
// for the new mixer format when any filter exists. Main thread, after the kit started again.
void ReapplyAudioAfterReload();
