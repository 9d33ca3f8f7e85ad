#pragma once
// What a restart of the sound kit rebuilds beyond the manager itself: every clip that kept its bytes
// makes its sound again, every script filter takes its
// behaviour's enabled state again (bypassed when disabled), and the script buffer pair is made anew
// for the new mixer format when any filter exists. Main thread, after the kit started again.
void ReapplyAudioAfterReload();
// Before the kit closes: every effect filter and script filter releases its DSP (made again on
// demand once the kit runs), so none is left pointing into a released kit.
void ReleaseFilterDSPsForShutdown();
// Before the kit closes: every reverb zone releases its kit reverb.
void ReleaseReverbZonesForShutdown();
