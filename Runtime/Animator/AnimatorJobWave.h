#pragma once
// One job wave of the animators' batch evaluation: a job function run once for each animator of a list,
// all done when the call returns. With workers the list is cut into one share per thread, the main
// thread's first, each worker asking for the share it had before; the cut follows how many animators
// each thread ran in the calling thread's last frame of waves of the same length (the waves from one
// wave of a job to the next wave of that job), and stays put within a frame. The owner of a share takes small
// chunks from its front, and a thread done with its own share takes chunks from the back of the others'.
// So each animator tends to stay on the same thread from wave to wave and frame to frame (its data stays
// in that core's cache), no thread idles while work is left, and a worker wakes once per wave. A worker
// that keeps coming too late to run any of its share loses it, and is not woken for the waves after,
// until the share is offered to it again some waves later. Without a scheduler or workers, with fewer
// than two animators, or with every job group taken, the wave runs on the calling thread in list order.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Jobs/JobScheduler.h"

class Animator;

// With `results`, each animator's job return value lands in the byte of the same index: the caller reads
// its jobs' outcomes from one array rather than from each animator's data the other threads wrote.
void RunAnimatorJobWave(const std::vector<Animator*>& animators, JobFunc job, uint8_t* results = nullptr);
