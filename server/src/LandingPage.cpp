#include "server/src/LandingPage.h"

#include "server/src/ApiReply.h"

namespace server {

namespace {

bool SafeQueryByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '%' || c == '+' || c == '=' || c == '&' || c == '/';
}

std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string RawQuery(const httplib::Request& req) {
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? "" : req.target.substr(mark + 1);
}

// The query with every byte that is not a URL character percent-encoded.
std::string SafeQuery(const std::string& rawQuery) {
    static const char* hex = "0123456789ABCDEF";
    std::string query;
    for (unsigned char c : rawQuery) {
        if (SafeQueryByte(c)) {
            query += static_cast<char>(c);
        } else {
            query += '%';
            query += hex[c >> 4];
            query += hex[c & 15];
        }
    }
    return query.empty() ? "" : "?" + query;
}

}  // namespace

std::string LandingPage::GameLink(const std::string& path, const std::string& rawQuery) {
    return "wordveil://" + path + SafeQuery(rawQuery);
}

std::string LandingPage::WebLink(const std::string& rawQuery) { return "/" + SafeQuery(rawQuery); }

std::string LandingPage::Html(const std::string& gameLink, const std::string& webLink) {
    const std::string href = HtmlEscape(gameLink);
    const std::string browser =
        webLink.empty() ? ""
                        : R"(<a class="web" id="web" href=")" + HtmlEscape(webLink) + R"(">Play in the browser</a>
)";
    // With a web game beside it the player chooses: opening the app unasked
    // would hold the page (browsers ask before handing an address to an app,
    // or refuse it without a tap), so neither button could be used.
    const std::string autoOpen =
        webLink.empty()
            ? R"(<script>window.addEventListener("load",function(){location.href=document.getElementById("open").href;});</script>
)"
            : "";
    const std::string notInstalled =
        webLink.empty() ? "Install the game, then open this link again."
                        : "Install the game and open this link again, or play right here in the browser.";
    return R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width,initial-scale=1">
<title>Wordveil</title>
<style>
body{font-family:Inter,system-ui,sans-serif;background:#f4f1ea;color:#222;margin:0;display:flex;min-height:100vh;align-items:center;justify-content:center}
main{max-width:28rem;padding:2rem;text-align:center}
h1{font-size:2.2rem;margin:0 0 .5rem}
a.open,a.web{display:inline-block;margin:1.2rem .4rem;padding:.9rem 2rem;border-radius:2rem;background:#88be9b;color:#fff;font-weight:700;text-decoration:none}
a.web{background:#f5cc7f;color:#222}
p{line-height:1.5}
</style></head>
<body><main>
<h1>Wordveil</h1>
<p>A friend sent you a word to find.</p>
<a class="open" id="open" href=")" + href + R"(">Open in Wordveil</a>
)" + browser + R"(<p>Nothing opened? Wordveil is not installed on this device yet. )" + notInstalled + R"(</p>
</main>
)" + autoOpen + R"(</body></html>
)";
}

void LandingPage::Register(httplib::Server& http, bool webGame) {
    for (const char* path : {"play", "askfriend"}) {
        const std::string name = path;
        http.Get("/" + name, [name, webGame](const httplib::Request& req, httplib::Response& res) {
            const std::string query = RawQuery(req);
            if (query.size() > kMaxQuery) return ApiReply::Error(res, 414, "too_long", "query too long");
            res.status = 200;
            res.set_header("Content-Security-Policy",
                           "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'");
            res.set_header("Referrer-Policy", "no-referrer");
            res.set_header("X-Content-Type-Options", "nosniff");
            res.set_content(Html(GameLink(name, query), webGame ? WebLink(query) : ""), "text/html; charset=utf-8");
        });
    }
}

}  // namespace server
