#include "platform/services/DesktopShareSheet.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/net/UrlQuery.h"
#include "platform/services/UrlOpener.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool SdlClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string Home() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" in the user-dirs file.
std::string PicturesFromUserDirs() {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
    else if (!Home().empty()) config = Home() + "/.config";
    else return "";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return "";
}

// wordveil-20261225-031502.png, or -2, -3... when that name is taken.
fs::path FreeName(const fs::path& folder) {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    fs::path path = folder / (std::string("wordveil-") + stamp + ".png");
    for (int n = 2; fs::exists(path); ++n) path = folder / (std::string("wordveil-") + stamp + "-" + std::to_string(n) + ".png");
    return path;
}

}  // namespace

fs::path UserPicturesFolder() {
    // A run given its own data directory keeps every file it writes there.
    if (Paths::DataDirGiven()) return Paths::DataDir() / "Pictures";
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env == '/') return env;
    if (auto named = PicturesFromUserDirs(); !named.empty()) return named;
    return fs::path(Home().empty() ? "/tmp" : Home()) / "Pictures";
}

DesktopShareSheet::DesktopShareSheet() : clipboard_(SdlClipboard) {}

fs::path DesktopShareSheet::PicturesFolder() const {
    return picturesFolder_.empty() ? UserPicturesFolder() : picturesFolder_;
}

std::vector<std::string> DesktopShareSheet::TargetsFor(const ShareContent& content) {
    std::vector<std::string> targets{kClipboard};
    if (!content.filePath.empty()) targets.push_back(kPictures);
    targets.insert(targets.end(), {kEmail, kWhatsapp, kTwitter});
    return targets;
}

std::string DesktopShareSheet::TextWithLink(const ShareContent& content) {
    if (content.url.empty() || content.text.find(content.url) != std::string::npos) return content.text;
    return content.text.empty() ? content.url : content.text + "\n" + content.url;
}

std::string DesktopShareSheet::MailAddress(const ShareContent& content) {
    std::string address = "mailto:?";
    if (!content.subject.empty()) address += "subject=" + UrlQuery::Encode(content.subject) + "&";
    return address + "body=" + UrlQuery::Encode(TextWithLink(content));
}

std::string DesktopShareSheet::WebShareAddress(const std::string& target, const ShareContent& content) {
    if (target == kWhatsapp) return "https://wa.me/?text=" + UrlQuery::Encode(TextWithLink(content));
    if (target == kTwitter) return "https://twitter.com/intent/tweet?text=" + UrlQuery::Encode(TextWithLink(content));
    return "";
}

DesktopShareSheet::Outcome DesktopShareSheet::SavePicture(const ShareContent& content) {
    std::error_code error;
    const fs::path folder = PicturesFolder();
    fs::create_directories(folder, error);
    const fs::path path = FreeName(folder);
    if (!error) fs::copy_file(content.filePath, path, error);
    if (error) {
        Log::Warning("share sheet: could not save the picture in " + folder.string() + ": " + error.message());
        return {false, error.message()};
    }
    Log::Info("share sheet: picture saved to " + path.string());
    return {true, path.string()};
}

DesktopShareSheet::Outcome DesktopShareSheet::Run(const std::string& target, const ShareContent& content) {
    if (target == kClipboard) {
        if (clipboard_ && clipboard_(TextWithLink(content))) return {true, ""};
        Log::Warning("share sheet: no clipboard to copy to");
        return {false, "no clipboard"};
    }
    if (target == kPictures) {
        if (content.filePath.empty()) return {false, "no picture"};
        return SavePicture(content);
    }
    std::string address = target == kEmail ? MailAddress(content) : WebShareAddress(target, content);
    if (address.empty()) {
        Log::Warning("share sheet: unknown target " + target);
        return {false, "unknown target"};
    }
    if (!UrlOpener::Current().Open(address)) return {false, "could not open " + address};
    return {true, ""};
}

void DesktopShareSheet::Show(const ShareContent& content, ShareCallback done) {
    auto finish = [this, content, done](const std::string& target) -> Outcome {
        if (target.empty()) {
            done(ShareResult::Cancelled, "");
            return {false, ""};
        }
        Outcome outcome = Run(target, content);
        done(outcome.ok ? ShareResult::Shared : ShareResult::Failed, target);
        return outcome;
    };
    // A share meant for one app goes straight to it.
    if (!content.targetApp.empty()) {
        finish(content.targetApp);
        return;
    }
    if (!presenter_) {
        Log::Warning("share sheet: nothing can show the targets; the share is cancelled");
        done(ShareResult::Cancelled, "");
        return;
    }
    presenter_(content, TargetsFor(content), finish);
}

}  // namespace platform
