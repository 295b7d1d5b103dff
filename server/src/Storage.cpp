#include "server/src/Storage.h"

#include "server/src/PostgresStorage.h"
#include "server/src/SqliteStorage.h"
#include "server/src/StorageError.h"

#include <future>

namespace server {

void Storage::SubmitScoresAsync(std::vector<ScoreWrite> writes, ScoresDone done) {
    std::vector<ScoreResult> results;
    try {
        results = SubmitScores(writes);
    } catch (...) {
        return done({}, std::current_exception());
    }
    done(std::move(results), nullptr);
}

std::vector<ScoreResult> Storage::AwaitScores(const std::function<void(ScoresDone)>& submit) {
    std::promise<std::vector<ScoreResult>> answer;
    auto future = answer.get_future();
    submit([&answer](std::vector<ScoreResult> results, std::exception_ptr error) {
        if (error) answer.set_exception(error);
        else answer.set_value(std::move(results));
    });
    return future.get();
}

std::unique_ptr<Storage> Storage::Open(const std::string& url, const StorageOptions& options) {
    if (url.starts_with("sqlite:")) {
        std::string path = url.substr(7);
        if (path.empty()) throw StorageError("--db sqlite: needs a file path");
        return std::make_unique<SqliteStorage>(path, options);
    }
    if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
        return std::make_unique<PostgresStorage>(url, options);
    throw StorageError("unknown database address (expected sqlite:PATH or postgresql://...)");
}

}  // namespace server
