// quorel-cli --batch: one search per line of stdin, one JSON object per line of stdout.
#pragma once

#include <cstddef>
#include <string>

namespace companion {

// No line of numbers is this long; a longer one is an error line, skipped to its end
// without being kept.
constexpr size_t kMaxLineBytes = 65536;

// The lines of a file descriptor, read in pieces: memory stays the same whatever the input.
// A descriptor that is not ready (a non-blocking pipe with nothing in it yet) is waited for.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    enum class Got { line, tooLong, end, error };
    // The next line, without its newline; the last one may lack it. tooLong comes as soon as a
    // line passes kMaxLineBytes: the rest of it is skipped on the next call. error leaves the
    // reason in errno().
    Got next(std::string& line);
    int errorNumber() const { return errno_; }

private:
    bool fill();  // false at the end of the input or on an error

    int fd_;
    char buffer_[16384];
    size_t start_ = 0, end_ = 0;  // what of buffer_ is still to be handed out
    bool skipping_ = false;       // inside a line that was too long
    bool finished_ = false;
    int errno_ = 0;
};

// Runs --batch on stdin: every line is answered, in order; a bad one with an error object
// that says which it was. Returns the exit status (kBadInput when any line was bad, or
// kReaderGone), having reported any failure.
int runBatch(bool full);

}  // namespace companion
