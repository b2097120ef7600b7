#pragma once
// Collects what is written to standard error (file descriptor 2) while it lives, whatever
// writes it: the save system reports failures there directly, not through the logger. A pipe,
// not a file, so a file size limit set by a test does not cut it short.
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace holdout::test {

class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return;
        saved_ = ::dup(2);
        ::dup2(pipe_[1], 2);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
        for (const int fd : pipe_)
            if (fd >= 0) ::close(fd);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far (a pipe holds far more than a test writes).
    std::string text() const {
        std::fflush(stderr);
        char chunk[4096];
        for (ssize_t n; pipe_[0] >= 0 && (n = ::read(pipe_[0], chunk, sizeof chunk)) > 0;)
            text_.append(chunk, static_cast<size_t>(n));
        return text_;
    }
    bool contains(const std::string& fragment) const { return text().find(fragment) != std::string::npos; }

private:
    int pipe_[2] = {-1, -1};
    int saved_ = -1;
    mutable std::string text_;
};

} // namespace holdout::test
