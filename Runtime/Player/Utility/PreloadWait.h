#pragma once
// The pause of the preload manager's wait-for-all loop: 0.02 seconds.
void SleepForPreloadWait();
