/*
 * Appends records to one byte vector, each call returning the builder so that a stream reads as a
 * chain. Nothing checks ids, order or lengths, which is what lets tests build damaged streams.
 * membersOf turns a record into raw member values, and streamOf wraps such a list into a whole
 * stream.
 */
#include "NrbfBuilder.h"

namespace holdout::test {

NrbfBuilder& NrbfBuilder::byte(uint8_t b) {
    bytes_.push_back(b);
    return *this;
}

NrbfBuilder& NrbfBuilder::i32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    // Lowest byte first, whatever the host's byte order: 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(u >> (8 * i)));
    return *this;
}

// Seven bits per byte, lowest group first, with the high bit set while more follow: 300 becomes AC
// 02. The do loop makes zero still write one byte.
NrbfBuilder& NrbfBuilder::lengthPrefix(uint64_t n) {
    do {
        const auto group = static_cast<uint8_t>(n & 0x7F);
        n >>= 7;
        byte(n ? (group | 0x80) : group);
    } while (n);
    return *this;
}

NrbfBuilder& NrbfBuilder::string(std::string_view s) {
    lengthPrefix(s.size());
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
}

NrbfBuilder& NrbfBuilder::header(int32_t rootId, int32_t major, int32_t minor) {
    return byte(0).i32(rootId).i32(-1).i32(major).i32(minor);
}

NrbfBuilder& NrbfBuilder::library(int32_t id, std::string_view name) { return byte(12).i32(id).string(name); }

NrbfBuilder& NrbfBuilder::object(int32_t objectId, std::string_view className, const std::vector<NrbfMember>& members,
                                 int32_t libraryId) {
    // Names, kinds and types each form a block of their own, and the values follow only after the
    // library id, hence the separate loops.
    byte(5).i32(objectId).string(className).i32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) string(m.name);
    for (const auto& m : members) byte(m.kind);
    for (const auto& m : members) byte(m.primitiveType);
    i32(libraryId);
    for (const auto& m : members) bytes_.insert(bytes_.end(), m.value.begin(), m.value.end());
    return *this;
}

NrbfBuilder& NrbfBuilder::end() { return byte(11); }

std::vector<NrbfMember> membersOf(const playerdata& r) {
    std::vector<NrbfMember> out;
    for (const RecordMember& m : kRecordMembers) {
        NrbfMember n{std::string(m.name), m.primitiveType, {}};
        const uint32_t bits = bitsOf(r, m.field);
        const int size = m.primitiveType == 1 ? 1 : 4;
        for (int i = 0; i < size; ++i) n.value.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        out.push_back(std::move(n));
    }
    return out;
}

std::vector<uint8_t> streamOf(const std::vector<NrbfMember>& members, std::string_view library,
                              std::string_view className) {
    // Object id 1 matches the header's default root id, and both uses of 2 name the same library.
    return NrbfBuilder().header().library(2, library).object(1, className, members, 2).end().bytes();
}

} // namespace holdout::test
