#pragma once
#include <memory>

#include "FakeGameBackendClient.h"

namespace testing_support {

// A client of one shared fake backend: the controller makes a new client on
// every connection attempt, while the accounts and tokens stay on the server.
class BackendTestClient : public platform::GameBackendClient {
public:
    explicit BackendTestClient(platform::FakeGameBackendClient& server) : server_(server) {}

    void AuthenticateDevice(const std::string& id, bool create, Callback<platform::Session> done) override {
        server_.AuthenticateDevice(id, create, std::move(done));
    }
    void AuthenticateCustom(const std::string& id, bool create, Callback<platform::Session> done) override {
        server_.AuthenticateCustom(id, create, std::move(done));
    }
    void RefreshSession(const platform::Session& s, Callback<platform::Session> done) override {
        server_.RefreshSession(s, std::move(done));
    }
    void GetAccount(const platform::Session& s, Callback<platform::BackendAccount> done) override {
        server_.GetAccount(s, std::move(done));
    }
    void UpdateAccount(const platform::Session& s, const platform::AccountUpdate& u,
                       Callback<platform::BackendNothing> done) override {
        server_.UpdateAccount(s, u, std::move(done));
    }
    void GetUsers(const platform::Session& s, const std::vector<std::string>& ids,
                  const std::vector<std::string>& names, Callback<std::vector<platform::BackendUser>> done) override {
        server_.GetUsers(s, ids, names, std::move(done));
    }
    void Rpc(const platform::Session& s, const std::string& id, const std::string& payload,
             Callback<std::string> done) override {
        server_.Rpc(s, id, payload, std::move(done));
    }
    void ListLeaderboardRecords(const platform::Session& s, const std::string& board, int32_t limit,
                                const std::string& cursor, Callback<platform::LeaderboardRecordList> done) override {
        server_.ListLeaderboardRecords(s, board, limit, cursor, std::move(done));
    }
    void ListLeaderboardRecordsAroundOwner(const platform::Session& s, const std::string& board,
                                           const std::string& owner, int32_t limit,
                                           Callback<platform::LeaderboardRecordList> done) override {
        server_.ListLeaderboardRecordsAroundOwner(s, board, owner, limit, std::move(done));
    }
    void SetSessionRenewedHandler(std::function<void(const platform::Session&)> handler) override {
        server_.SetSessionRenewedHandler(std::move(handler));
    }
    void Poll() override { server_.Poll(); }

private:
    platform::FakeGameBackendClient& server_;
};

}  // namespace testing_support
