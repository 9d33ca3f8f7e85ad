/*
 * Posts a blocking send as one job, with the request and handler copied into it so that the
 * caller's own need not outlive the call.
 */
#include "Classes/Norvo/Web/URLConnectionExtended.h"

#include "Platform/URLLoading/URLSynchronousRequest.h"
#include "Runtime/Foundation/Threads/SerialWorker.h"

void CustomSendAsynchronousRequest(const URLRequest& request, SerialWorker& queue, URLCompletionHandler handler)
{
    queue.Post(
        [request, handler]
        {
            URLResponse response;
            std::vector<uint8_t> data;
            std::string error;
            // The handler recognises a failure by its text, so one without any is given some.
            if (!URLSendSynchronousRequest(request, &response, &data, &error) && error.empty())
                error = "the request failed";
            if (handler)
                handler(response, data, error);
        });
}
