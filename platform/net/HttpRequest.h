#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One HTTP request as the game sends it. Headers are sent in the order given,
// each as "Name: value".
struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE, ...
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double connectTimeoutSeconds = 10.0;
    double totalTimeoutSeconds = 30.0;
};

}  // namespace platform
