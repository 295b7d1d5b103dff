#pragma once
#include "server/src/WebFileCache.h"
#include "server/src/WebRoot.h"

#include <httplib.h>

#include <string>

namespace server {

// Serves the built web game (the `web_root` folder) on the API's own
// origin: GET and HEAD of its files, "/" being its index.html, with their
// content types, gzip or brotli as the client accepts them, an ETag per
// form (304 on If-None-Match), and cache lifetimes by name: files whose
// names carry a content hash are kept for a year, everything else (the
// page above all) is revalidated on every use.
class WebGameFiles {
public:
    explicit WebGameFiles(const std::string& folder);

    // Registers the catch-all GET route; call it after every other route,
    // which keeps its own paths.
    static void Register(httplib::Server& http, const std::string& folder);

    void Serve(const httplib::Request& req, httplib::Response& res);

    // "wordveil.3f9a0c1d.wasm", "index-0123abcdef.js": a segment of 8 to 64
    // hexadecimal digits between the name's first part and its extension.
    static bool HashedName(const std::string& fileName);
    // The best form the Accept-Encoding header allows (brotli before gzip,
    // "q=0" refusing one).
    static WebFile::Encoding Negotiate(const std::string& acceptEncoding);
    // Whether an If-None-Match header names `etag` (or is "*").
    static bool Matches(const std::string& ifNoneMatch, const std::string& etag);

private:
    WebRoot root_;
    WebFileCache cache_;
};

}  // namespace server
