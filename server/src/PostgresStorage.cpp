#include "server/src/PostgresStorage.h"

#include "server/src/PostgresBoardMirror.h"
#include "server/src/PostgresConnection.h"

namespace server {

namespace {
std::unique_ptr<PostgresConnection> Connect(const std::string& url, const std::shared_ptr<WriteHealth>& health) {
    auto c = std::make_unique<PostgresConnection>(url);
    c->ReportTo(health);
    return c;
}
}  // namespace

PostgresStorage::PostgresStorage(const std::string& url, const StorageOptions& options)
    : PostgresStorage(url, options, std::make_shared<WriteHealth>()) {}

PostgresStorage::PostgresStorage(const std::string& url, const StorageOptions& options,
                                 std::shared_ptr<WriteHealth> health)
    : SqlStorage([url, health] { return Connect(url, health); }, options.poolSize,
                 Dialect{"id BIGSERIAL PRIMARY KEY", "SELECT pg_advisory_xact_lock(7350001)"}),
      health_(health) {
    // With the version stamps the score committers' board copies read.
    Migrate(PostgresBoardMirror::SchemaStatements());
    committer_ = std::make_unique<PostgresScoreCommitter>(
        [url, health] {
            auto c = Connect(url, health);
            // The committers' statements run thousands of times a second
            // with a plan that fits every value: planning each anew cost
            // about a sixth of the database's time.
            c->Query("SELECT set_config('plan_cache_mode', 'force_generic_plan', false)");
            return c;
        },
        options.pgCommitters);
}

PostgresStorage::~PostgresStorage() { committer_.reset(); }

std::vector<ScoreResult> PostgresStorage::SubmitScores(const std::vector<ScoreWrite>& writes) {
    return AwaitScores([&](ScoresDone done) { committer_->Submit(writes, std::move(done)); });
}

void PostgresStorage::SubmitScoresAsync(std::vector<ScoreWrite> writes, ScoresDone done) {
    committer_->Submit(std::move(writes), std::move(done));
}

StorageStats PostgresStorage::Stats() const { return committer_->Stats(); }

}  // namespace server
