#pragma once
#include "server/src/PostgresScoreCommitter.h"
#include "server/src/SqlStorage.h"
#include "server/src/WriteHealth.h"

#include <memory>

namespace server {

// PostgreSQL for deployments with several server instances: they share one
// database and nothing else. Schema migrations take an advisory lock, so
// instances that start together migrate once.
class PostgresStorage final : public SqlStorage {
public:
    PostgresStorage(const std::string& url, const StorageOptions& options);
    ~PostgresStorage() override;

    // Score submissions go through a group committer (PostgresScoreCommitter).
    std::vector<ScoreResult> SubmitScores(const std::vector<ScoreWrite>& writes) override;
    void SubmitScoresAsync(std::vector<ScoreWrite> writes, ScoresDone done) override;
    bool SubmitsWithoutWaiting() const override { return true; }
    StorageStats Stats() const override;
    // Since a write failed for want of disk, until one commits (see WriteHealth).
    bool WritesFailing() const override { return health_->Failing(); }

private:
    PostgresStorage(const std::string& url, const StorageOptions& options, std::shared_ptr<WriteHealth> health);

    std::shared_ptr<WriteHealth> health_;
    std::unique_ptr<PostgresScoreCommitter> committer_;
};

}  // namespace server
