#include "server/src/RetentionJob.h"

#include "server/src/ServerLog.h"

namespace server {
namespace {
constexpr int64_t kDayUs = int64_t(86400) * 1000000;
}

RetentionJob::RetentionJob(Storage& storage, const Clock& clock, const Settings& settings)
    : storage_(storage), clock_(clock), settings_(settings) {}

RetentionJob::~RetentionJob() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void RetentionJob::Start() {
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        auto wait = std::chrono::seconds(5);
        while (!wake_.wait_for(lock, wait, [&] { return stopping_; })) {
            lock.unlock();
            try {
                RunOnce();
            } catch (const std::exception& e) {
                ServerLog::Warning(std::string("retention pass failed: ") + e.what());
            }
            lock.lock();
            wait = std::chrono::minutes(10);
        }
    });
}

int64_t RetentionJob::RunOnce() {
    const int64_t now = clock_.NowMicros();
    RetentionCutoffs cut;
    cut.eventsUs = now - settings_.eventRetentionDays * kDayUs;
    cut.linksUs = now - settings_.linkRetentionDays * kDayUs;
    cut.idempotencyKeysUs = now - settings_.idempotencySeconds * 1000000;
    cut.refreshTokensUs = now;
    cut.quotaDay = now / kDayUs;  // today's counts stay
    int64_t deleted = storage_.Purge(cut);
    if (deleted > 0) ServerLog::Info("retention: deleted " + std::to_string(deleted) + " old rows");
    return deleted;
}

}  // namespace server
