#pragma once
// The URL loading system's asynchronous send for work queues: the request is sent to its end on the
// queue's thread, then the handler runs there with the response, the body and the failure's text
// (empty when a response arrived). The queue is not owned and must outlive the work.
//
//   CustomSendAsynchronousRequest(request, queue, [](const URLResponse& r, const std::vector<uint8_t>& body,
//                                                    const std::string& error) { ... });
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/URLLoading/URLConnection.h"

class SerialWorker;

typedef std::function<void(const URLResponse& response, const std::vector<uint8_t>& data, const std::string& error)>
    URLCompletionHandler;

void CustomSendAsynchronousRequest(const URLRequest& request, SerialWorker& queue, URLCompletionHandler handler);
