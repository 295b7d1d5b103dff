#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/ShareSheet.h"

namespace platform {

// The share sheet of the desktop. The game shows the list of targets in a
// sheet of its own (the presenter); this class knows what each target does:
//   "Clipboard"            copies the text (and the link, when the text lacks it)
//   "Pictures"             copies the picture into the user's pictures folder
//   "Email"                opens a mailto: address with the subject and text
//   "com.whatsapp"         opens the messaging apps' public web share
//   "com.twitter.android"  addresses in the browser
// No app is ever "installed" here, so the direct share buttons stay hidden.
class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* kClipboard = "Clipboard";
    static constexpr const char* kPictures = "Pictures";
    static constexpr const char* kEmail = "Email";
    static constexpr const char* kWhatsapp = "com.whatsapp";
    static constexpr const char* kTwitter = "com.twitter.android";

    // What running a target gave: whether it worked and a line for the
    // player (the saved picture's path, or why it failed).
    struct Outcome {
        bool ok = false;
        std::string detail;
    };
    // Runs the target the player picked and returns its outcome; an empty
    // id is a cancel.
    using Pick = std::function<Outcome(const std::string& target)>;
    // Shows the targets (in this order) and calls `pick` once.
    using Presenter = std::function<void(const ShareContent&, const std::vector<std::string>& targets, Pick pick)>;
    // Puts a text on the system clipboard; false when there is none.
    using ClipboardWriter = std::function<bool(const std::string&)>;

    DesktopShareSheet();

    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    void SetClipboard(ClipboardWriter writer) { clipboard_ = std::move(writer); }
    // Where saved pictures go; the user's pictures folder unless set.
    void SetPicturesFolder(std::filesystem::path folder) { picturesFolder_ = std::move(folder); }
    std::filesystem::path PicturesFolder() const;

    // The targets offered for `content` (the picture one only with a file).
    static std::vector<std::string> TargetsFor(const ShareContent& content);
    Outcome Run(const std::string& target, const ShareContent& content);

    // The web and mail addresses the targets open.
    static std::string MailAddress(const ShareContent& content);
    static std::string WebShareAddress(const std::string& target, const ShareContent& content);
    // The text with the link on a line of its own when the text lacks it.
    static std::string TextWithLink(const ShareContent& content);

protected:
    void Show(const ShareContent& content, ShareCallback done) override;

private:
    Outcome SavePicture(const ShareContent& content);

    Presenter presenter_;
    ClipboardWriter clipboard_;
    std::filesystem::path picturesFolder_;
};

// The user's pictures folder: $XDG_PICTURES_DIR, else the one named in
// ~/.config/user-dirs.dirs, else ~/Pictures; DIR/Pictures when the run was
// given a data directory DIR.
std::filesystem::path UserPicturesFolder();

}  // namespace platform
