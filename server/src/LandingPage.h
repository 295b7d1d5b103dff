#pragma once
#include <string>

#include <httplib.h>

namespace server {

// The web page that links point to: GET /play and GET /askfriend answer a
// small HTML page that opens the game through its own address scheme
// (wordveil://play?... or wordveil://askfriend?... with the same query)
// and otherwise tells how to get the game. When this server also serves the
// web game, the page offers "Play in the browser": the game's page on this
// origin with the same query, which plays the friend's word there; the app
// is then opened by its button only.
class LandingPage {
public:
    static constexpr size_t kMaxQuery = 2048;

    static void Register(httplib::Server& http, bool webGame = false);
    // wordveil://<path>?<query>, the query kept byte for byte where it is
    // made of URL characters and percent-encoded where it is not.
    static std::string GameLink(const std::string& path, const std::string& rawQuery);
    // The web game's page on this origin ("/?<query>"), the query as above.
    static std::string WebLink(const std::string& rawQuery);
    // `webLink` empty: no browser button.
    static std::string Html(const std::string& gameLink, const std::string& webLink = "");
};

}  // namespace server
