#pragma once
// One request sent to its end on the calling thread, for work queues that may block: redirects are
// followed (at most 16, only to http or https, never from an https request to http; the request's own
// headers only while the hops stay on one server), each response body is kept whole up to the
// request's maxResponseBytes. The request's user info is not read. Any thread; every call has its own
// transfer.
//
//   URLResponse response;
//   std::vector<uint8_t> data;
//   std::string error;
//   if (!URLSendSynchronousRequest(request, &response, &data, &error)) ... error names the failure
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/URLLoading/URLConnection.h"

// True when a response arrived (of any status); false with the failure's text when none did.
bool URLSendSynchronousRequest(const URLRequest& request, URLResponse* response, std::vector<uint8_t>* data,
                               std::string* error);
