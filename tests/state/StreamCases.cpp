/*
 * Builds the streams for the reader's tests, pairing the bytes with the record they must decode
 * to, or with nullopt when they must be refused. Both lists start from caseRecord(), taken as a
 * member list or as finished bytes, and then vary the members, the framing around them or single
 * bytes. The helpers take their input by value and return the changed copy, so ms and good stay
 * intact from one case to the next.
 */
#include "StreamCases.h"

#include "NrbfBuilder.h"
#include "state/PlayerdataStream.h"

#include <algorithm>

namespace holdout::test {
namespace {

using Members = std::vector<NrbfMember>;

// A name that matches no member leaves the list as it was. In the refused list that would yield a
// good stream, and the test would report it as wrongly read.
Members withMember(Members ms, const std::string& name, auto&& change) {
    for (auto& m : ms)
        if (m.name == name) change(m);
    return ms;
}

Members without(Members ms, const std::string& name) {
    std::erase_if(ms, [&](const NrbfMember& m) { return m.name == name; });
    return ms;
}

// Without the min, a size beyond the end would make resize pad the stream with zeros instead of
// leaving it whole.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

} // namespace

// The accepted cases expect -12.5 back unchanged: the reader itself does not clamp. Bringing
// values into range is a later step of loading.
playerdata caseRecord() {
    playerdata r;
    fillRecord(r, 3);
    r.health = -12.5f;
    return r;
}

std::vector<StreamCase> acceptedStreams() {
    const playerdata r = caseRecord();
    const Members ms = membersOf(r);
    Members reversed(ms.rbegin(), ms.rend());

    Members extra = ms;
    // Unknown members must be skipped by their own width. Both carry 8 bytes, and the first sits
    // at index 5, so skipping only 4 would shift the values after it.
    extra.insert(extra.begin() + 5, NrbfMember{"versi", 9, std::vector<uint8_t>(8, 0x7F)});
    extra.push_back(NrbfMember{"skala", 6, std::vector<uint8_t>(8, 0x01)});

    playerdata allTrue = r;
    Members loudFlags = ms;
    // Index i addresses both lists, so ms must be in the order of kRecordMembers. Flags at odd
    // positions get 0xFF and the others 0x02; both must read as true, hence allTrue as the
    // expected record.
    for (size_t i = 0; i < loudFlags.size(); ++i)
        if (kRecordMembers[i].primitiveType == 1) {
            loudFlags[i].value = {static_cast<uint8_t>(i % 2 ? 0xFF : 0x02)};
            allTrue.*std::get<bool playerdata::*>(kRecordMembers[i].field) = true;
        }

    // In the case with several libraries the class refers to id 9, the second one declared, and a
    // further library follows the object. The reader must look the id up rather than assume the
    // nearest or the first.
    return {
        {"ok-game-writer", PlayerdataStream::write(r), r},
        {"ok-reversed-members", streamOf(reversed), r},
        {"ok-other-library-name", streamOf(ms, "Harbor.Records, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null"), r},
        {"ok-empty-library-name", streamOf(ms, ""), r},
        {"ok-several-libraries",
         NrbfBuilder().header().library(2, "A").library(9, "B").object(1, "playerdata", ms, 9).library(4, "C").end().bytes(),
         r},
        {"ok-unknown-fixed-size-members", streamOf(extra), r},
        {"ok-flag-bytes-other-than-one", streamOf(loudFlags), allTrue},
        {"ok-root-id-other-than-one", NrbfBuilder().header(5).library(2, "P").object(5, "playerdata", ms, 2).end().bytes(), r},
    };
}

std::vector<StreamCase> refusedStreams() {
    const playerdata r = caseRecord();
    const Members ms = membersOf(r);
    const std::vector<uint8_t> good = streamOf(ms);
    // Changes the declared type only and leaves the value bytes alone. An int32 declared as uint32
    // keeps its width and the stream its length, so only a check of the type can refuse it.
    const auto withType = [&](const std::string& name, uint8_t type) {
        return withMember(ms, name, [&](NrbfMember& m) { m.primitiveType = type; });
    };
    Members duplicated = ms;
    // The copy has the same value as the first, so the refusal must rest on the repeated name and
    // not on a conflict.
    duplicated.push_back(ms[13]);
    Members stringMember = ms;
    stringMember.push_back(NrbfMember{"nama", 18, {3, 'a', 'b', 'c'}});
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> otherRecordInPlaceOfEnd = cut(good, good.size() - 1);
    otherRecordInPlaceOfEnd.push_back(0x01); // ClassWithId
    std::vector<uint8_t> systemClass = good;
    // The header takes 17 bytes; the library record adds 1 for its type, 4 for its id and 1 for
    // the name length, which makes 23. With the 4 letters the class record starts at byte 27, so
    // another default library name in streamOf would move it.
    systemClass[23 + 4] = 0x04; // the class record (after a 4-letter library name) as SystemClassWithMembersAndTypes

    return {
        {"bad-empty", {}, std::nullopt},
        {"bad-header-only", NrbfBuilder().header().bytes(), std::nullopt},
        {"bad-no-header", std::vector<uint8_t>(good.begin() + 17, good.end()), std::nullopt},
        {"bad-major-version", NrbfBuilder().header(1, 2, 0).library(2, "P").object(1, "playerdata", ms, 2).end().bytes(),
         std::nullopt},
        {"bad-other-class", streamOf(ms, "Peer", "bukanplayerdata"), std::nullopt},
        {"bad-namespaced-class", streamOf(ms, "Peer", "Game.playerdata"), std::nullopt},
        {"bad-missing-member", streamOf(without(ms, "health")), std::nullopt},
        {"bad-single-declared-as-int32", streamOf(withType("health", 8)), std::nullopt},
        {"bad-int32-declared-as-uint32", streamOf(withType("point", 15)), std::nullopt},
        {"bad-boolean-declared-as-byte", streamOf(withType("lanjutan", 2)), std::nullopt},
        {"bad-duplicate-member", streamOf(duplicated), std::nullopt},
        {"bad-string-member", streamOf(stringMember), std::nullopt},
        {"bad-non-primitive-kind", streamOf(withMember(ms, "jam", [](NrbfMember& m) { m.kind = 1; })), std::nullopt},
        {"bad-root-is-another-object", NrbfBuilder().header(7).library(2, "P").object(1, "playerdata", ms, 2).end().bytes(),
         std::nullopt},
        {"bad-undeclared-library", NrbfBuilder().header().library(2, "P").object(1, "playerdata", ms, 3).end().bytes(),
         std::nullopt},
        {"bad-no-library", NrbfBuilder().header().object(1, "playerdata", ms, 2).end().bytes(), std::nullopt},
        {"bad-no-message-end", cut(good, good.size() - 1), std::nullopt},
        {"bad-trailing-byte", trailing, std::nullopt},
        {"bad-other-record-in-place-of-end", otherRecordInPlaceOfEnd, std::nullopt},
        {"bad-system-class-record", systemClass, std::nullopt},
        {"bad-truncated-in-names", cut(good, 120), std::nullopt},
        {"bad-truncated-in-values", cut(good, good.size() - 40), std::nullopt},
        {"bad-huge-member-count",
         NrbfBuilder().header().library(2, "P").byte(5).i32(1).string("playerdata").i32(0x7FFFFFFF).string("hari").bytes(),
         std::nullopt},
        {"bad-negative-member-count",
         NrbfBuilder().header().library(2, "P").byte(5).i32(1).string("playerdata").i32(-1).end().bytes(), std::nullopt},
        {"bad-huge-string-length", NrbfBuilder().header().byte(12).i32(2).lengthPrefix(0x7FFFFFFF).bytes(), std::nullopt},
        {"bad-overlong-length-prefix",
         NrbfBuilder().header().byte(12).i32(2).byte(0x80).byte(0x80).byte(0x80).byte(0x80).byte(0x80).byte(0x01).bytes(),
         std::nullopt},
        {"bad-length-prefix-beyond-int32", NrbfBuilder().header().byte(12).i32(2).lengthPrefix(0xFFFFFFFFull).bytes(),
         std::nullopt},
        {"bad-zeros", std::vector<uint8_t>(good.size(), 0), std::nullopt},
        {"bad-text-file", {'{', '"', 'h', 'a', 'r', 'i', '"', ':', '1', '}', '\n'}, std::nullopt},
    };
}

} // namespace holdout::test
