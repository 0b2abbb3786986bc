/*
 * Answers --batch from stdin. LineReader hands out lines from one fixed buffer, refilling it
 * through fill(). runBatch numbers the lines from 1, parses each with readBatchLine, searches and
 * writes one output line per input line. A line longer than kMaxLineBytes is reported at once, and
 * skipping_ makes later calls throw away the rest of it. A blank line writes nothing. Once input
 * ends, any bad line turns the exit status into kBadInput.
 */
#include "Batch.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Messages.h"
#include "Options.h"
#include "Output.h"
#include "Search.h"

namespace companion {

bool LineReader::fill() {
    while (!finished_) {
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            start_ = 0;
            end_ = size_t(n);
            return true;
        }
        // A read of 0 bytes is end of input.
        if (n == 0) break;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Nothing there yet: wait until there is, or until the writer is gone.
            pollfd ready{fd_, POLLIN, 0};
            // poll with timeout -1 blocks until data or hang-up. Only a poll failure other than
            // EINTR falls through, and its errno is recorded.
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
        }
        errno_ = errno;
        break;
    }
    finished_ = true;
    return false;
}

LineReader::Got LineReader::next(std::string& line) {
    line.clear();
    bool any = false;  // whether the line has begun, even if only with its newline to come
    while (true) {
        if (start_ == end_ && !fill()) {
            if (errno_ != 0) return Got::error;
            // At end of input, a last line with no newline is still returned once. If it was the
            // tail of an over-long line being skipped, it is dropped and end is returned.
            const bool last = any && !skipping_;
            skipping_ = false;
            return last ? Got::line : Got::end;
        }
        const char* from = buffer_ + start_;
        const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
        const size_t count = newline ? size_t(newline - from) : end_ - start_;
        start_ += count + (newline ? 1 : 0);
        any = true;
        if (skipping_) {
            if (newline) skipping_ = false, any = false;
            continue;
        }
        // Never more than one byte past the limit is kept.
        line.append(from, std::min(count, kMaxLineBytes + 1 - line.size()));
        if (line.size() > kMaxLineBytes) {
            line.clear();
            skipping_ = newline == nullptr;
            return Got::tooLong;
        }
        if (newline) return Got::line;
    }
}

int runBatch(bool full) {
    LineReader reader(STDIN_FILENO);
    std::string line;
    bool anyBad = false;
    for (int64_t number = 1;; ++number) {
        const LineReader::Got got = reader.next(line);
        if (got == LineReader::Got::end) return anyBad ? kBadInput : kOk;
        if (got == LineReader::Got::error) {
            reportError(messages::readFailed(reader.errorNumber()));
            return kFailed;
        }
        std::string out;
        if (got == LineReader::Got::tooLong) {
            out = batchErrorLine(messages::lineTooLong(kMaxLineBytes), number);
            anyBad = true;
        } else if (const Reading<std::vector<int32_t>> numbers = readBatchLine(line);
                   !numbers.ok()) {
            out = batchErrorLine(numbers.error, number);
            anyBad = true;
        } else if (!numbers.value.empty()) {
            out = batchLine(runSearch(numbers.value), full);
        }
        if (!out.empty())
            if (const int status = writeOut(out); status != kOk) return status;
    }
}

}  // namespace companion
