#pragma once
// The thread on which committed command buffers complete, one after another in commit order, as
// the framework's own completion thread does. Started on the first commit and joined at exit.
// Hold and Release let a test make the GPU lag: while held, committed buffers wait (do not wait on
// a buffer while completions are held).
#include <memory>

class MTLCommandBuffer;

namespace MetalCompletionThread
{
void Enqueue(std::shared_ptr<MTLCommandBuffer> commands);
void Hold();
void Release();
// Blocks until every buffer committed so far has completed (not while held).
void Drain();
} // namespace MetalCompletionThread
