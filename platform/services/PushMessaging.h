#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The platform's push-messaging service: it hands the app a registration
// token and, later, messages. A desktop has no such service, so its layer
// never raises either; tests raise them through Deliver*.
class PushMessaging {
public:
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const std::string& messageId)>;

    void OnTokenReceived(TokenListener listener) { tokenListeners_.push_back(std::move(listener)); }
    void OnMessageReceived(MessageListener listener) { messageListeners_.push_back(std::move(listener)); }
    void DeliverToken(const std::string& token) {
        for (auto& l : tokenListeners_) l(token);
    }
    void DeliverMessage(const std::string& messageId) {
        for (auto& l : messageListeners_) l(messageId);
    }
    void Clear() {
        tokenListeners_.clear();
        messageListeners_.clear();
    }

    static PushMessaging& Current();

private:
    std::vector<TokenListener> tokenListeners_;
    std::vector<MessageListener> messageListeners_;
};

}  // namespace platform
