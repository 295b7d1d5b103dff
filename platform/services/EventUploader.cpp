/*
 * Moves event lines from a log file on disk to the server in the order they were added. The queue
 * in memory and the log hold the same lines, apart from the times when logDirty_ says a rewrite is
 * due. Add fills both, Poll decides when a batch goes out, and the answer removes the batch,
 * shrinks the next one or starts a pause. request_ keeps a second batch from starting while one is
 * in flight, and nextSendAt_ is the one send time that Add, the answers and the pauses all adjust.
 */
#include "platform/services/EventUploader.h"

#include <algorithm>
#include <chrono>

#include "platform/Log.h"
#include "platform/net/HttpAuth.h"
#include "platform/services/BackendAnswers.h"

namespace platform {
namespace {
// Room for the body's own wrapping around the lines.
constexpr std::size_t kBodyOverhead = 256;
}  // namespace

EventUploader::EventUploader(HttpClient& http, BackendAddress address, std::string logFile, Options options,
                             BodyBuilder buildBody, std::string name)
    : http_(http),
      address_(std::move(address)),
      log_(std::move(logFile)),
      options_(std::move(options)),
      buildBody_(std::move(buildBody)),
      name_(std::move(name)),
      batchLimit_(std::max<std::size_t>(1, options_.maxBatchCount)) {
    bool damaged = false;
    for (auto& line : log_.Load(damaged)) pending_.push_back({nextSeq_++, std::move(line)});
    while (pending_.size() > options_.maxPending) {
        pending_.pop_front();
        ++dropped_;
        damaged = true;
    }
    // Trimming counts as damage too: without the rewrite the dropped lines would still be in the
    // file and load again on the next run.
    if (damaged) {
        Log::Warning(name_ + ": damaged or oversized event log repaired");
        SaveLog();
    }
    nextSendAt_ = Now();  // what the last run left is sent at once
}

// The answer callback captures this, so a request must not outlive the uploader.
EventUploader::~EventUploader() {
    // The log still holds whatever was in flight; the next run sends it.
    if (request_ != 0) http_.Cancel(request_);
}

double EventUploader::Now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool EventUploader::Add(std::string line) {
    // With the default 61440 bytes, the longest line accepted is 61184.
    if (line.size() + kBodyOverhead > options_.maxBatchBytes) {
        Log::Error(name_ + ": event too large to send; dropped");
        ++dropped_;
        return false;
    }
    // The line that enters an empty queue starts the gathering time and later ones leave it alone,
    // so a steady stream cannot put off the send: with a 10 s delay, lines added at 100 and 105
    // both go at 110. During a retry pause the time belongs to the pause.
    if (pending_.empty() && retryDelay_ == 0) nextSendAt_ = std::max(nextSendAt_, Now() + options_.flushDelaySeconds);
    if (pending_.size() >= options_.maxPending) {
        pending_.pop_front();
        ++dropped_;
        // The file still holds the dropped line, so it needs a rewrite and not just an append.
        logDirty_ = true;
    }
    if (!logDirty_ && !log_.Append(line)) logDirty_ = true;  // the next rewrite keeps it
    pending_.push_back({nextSeq_++, std::move(line)});
    return true;
}

void EventUploader::Poll() {
    http_.Poll();
    if (logDirty_) SaveLog();
    if (request_ != 0 || pending_.empty()) return;
    // A full batch cuts the gathering time short but not a retry pause.
    const bool full = pending_.size() >= batchLimit_ && retryDelay_ == 0;
    if (full || Now() >= nextSendAt_) Send();
}

void EventUploader::Send() {
    const std::string base = address_.BaseUrl();
    if (base.empty()) {
        RetryLater("no server address");
        return;
    }
    std::vector<std::string> lines;
    std::size_t bytes = kBodyOverhead;
    for (const auto& entry : pending_) {
        if (lines.size() >= batchLimit_) break;
        // The first line is taken whatever its size, so the batch is not empty and the index below
        // is valid.
        if (!lines.empty() && bytes + entry.line.size() + 1 > options_.maxBatchBytes) break;
        bytes += entry.line.size() + 1;
        lines.push_back(entry.line);
    }
    // The batch is remembered by its last number, since Add may drop entries from the front
    // meanwhile. If 1 to 3 are in flight and 1 is dropped, removing through 3 takes 2 and 3 and
    // spares 4, where removing three entries would lose it.
    const uint64_t lastSeq = pending_[lines.size() - 1].seq;
    const std::size_t count = lines.size();

    HttpRequest request;
    request.method = "POST";
    request.url = base + options_.path;
    request.body = buildBody_(lines);
    request.headers = {{"Content-Type", "application/json"}, HttpAuth::Basic(address_.serverKey, "")};
    request.connectTimeoutSeconds = options_.connectTimeoutSeconds;
    request.totalTimeoutSeconds = options_.totalTimeoutSeconds;
    request_ = http_.Send(request, [this, lastSeq, count](const HttpResponse& response) {
        request_ = 0;
        OnAnswer(response, lastSeq, count);
    });
}

void EventUploader::OnAnswer(const HttpResponse& response, uint64_t lastSeq, std::size_t count) {
    if (response.error.empty() && response.status == 204) {
        RemoveThrough(lastSeq);
        sent_ += static_cast<int64_t>(count);
        retryDelay_ = 0;
        batchLimit_ = std::max<std::size_t>(1, options_.maxBatchCount);
        nextSendAt_ = Now();  // more waiting goes at once
        return;
    }
    const bool rejected = response.error.empty() &&
                          (response.status == 400 || response.status == 413 || response.status == 422);
    if (rejected) {
        if (count > 1) {
            // With five events and the third at fault, 5 are rejected, 1 and 2 pass, 3 to 5 are
            // rejected, then 3 goes alone and is dropped.
            batchLimit_ = std::max<std::size_t>(1, count / 2);
        } else {
            Log::Error(name_ + ": the server rejected an event (" +
                       BackendAnswers::ParseError(response.status, response.body).ToString() + "); dropped");
            RemoveThrough(lastSeq);
            ++dropped_;
        }
        nextSendAt_ = Now();
        return;
    }
    RetryLater(response.error.empty() ? BackendAnswers::ParseError(response.status, response.body).ToString()
                                      : response.error);
}

void EventUploader::RemoveThrough(uint64_t lastSeq) {
    while (!pending_.empty() && pending_.front().seq <= lastSeq) pending_.pop_front();
    SaveLog();
}

void EventUploader::RetryLater(const std::string& why) {
    // The defaults give pauses of 5, 10, 20, 40, 80, 160, 320 and then 600 s; a 204 starts the row
    // again.
    retryDelay_ = retryDelay_ == 0 ? options_.firstRetrySeconds : std::min(retryDelay_ * 2, options_.maxRetrySeconds);
    nextSendAt_ = Now() + retryDelay_;
    Log::Error(name_ + ": send failed (" + why + "); next try in " + std::to_string(static_cast<int>(retryDelay_)) +
               " s");
}

void EventUploader::SaveLog() {
    std::vector<std::string> lines;
    lines.reserve(pending_.size());
    for (const auto& entry : pending_) lines.push_back(entry.line);
    // A failed rewrite leaves the flag set, so the next Poll tries again.
    logDirty_ = !log_.Rewrite(lines);
}

}  // namespace platform
