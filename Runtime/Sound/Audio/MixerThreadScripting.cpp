/*
 * Attaches a kit thread to the scripting runtime on its first script call and keeps the result in
 * thread-local storage, whose destructor detaches the thread when it ends.
 */
#include "Runtime/Sound/Audio/MixerThreadScripting.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
struct ThreadAttachment
{
    ScriptingThread* thread = nullptr;
    ~ThreadAttachment()
    {
        if (thread)
            Scripting::DetachThread(thread);
    }
};
thread_local ThreadAttachment t_Attachment;
} // namespace

void EnsureThreadAttachedForScripts(ScriptingDomain* domain)
{
    if (!IsMainThread() && !Scripting::IsCurrentThreadAttached())
        t_Attachment.thread = Scripting::AttachCurrentThread(domain);
}
