#pragma once
// A URL as it may appear in a log: without user name, password, query or fragment.
#include <string>

std::string UrlForLog(const std::string& url);
