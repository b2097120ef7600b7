#pragma once
// A character iterator over a text that keeps the line and column of what the JSON parser has
// read, so the parser's callbacks can say where a value stands. Only this folder sees it.
#include "platform/scenedata/internal/JsonPlaces.h"

#include <cstddef>
#include <iterator>

namespace holdout::scenedata {

// The place of the last character the parser has taken, and of the one before it. The parser
// reports a token once it has read its last character, except a number, which it only knows to
// have ended on reading the character after it.
struct Cursor {
    TextPlace next{1, 1};
    TextPlace last;
    TextPlace beforeLast;
};

// A character iterator that moves the cursor as the parser reads.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* at, Cursor* cursor) : at_(at), cursor_(cursor) {}

    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        Cursor& c = *cursor_;
        c.beforeLast = c.last;
        c.last = c.next;
        if (*at_ == '\n')
            c.next = {c.next.line + 1, 1};
        else
            ++c.next.column;
        ++at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) { return a.at_ == b.at_; }

private:
    const char* at_ = nullptr;
    Cursor* cursor_ = nullptr;
};

} // namespace holdout::scenedata
