/*
 * Tests the save stream from both sides: the writer against fixed offsets, then the reader against
 * round trips, accepted and refused streams, cuts, changed bytes and the corpus on disk. The
 * layout test decodes with its own small helpers instead of the reader, so a mistake that writer
 * and reader share still shows. The corpus test needs HOLDOUT_SOURCE_DIR in the environment.
 */
#include "Fields.h"
#include "NrbfBuilder.h"
#include "StreamCases.h"
#include "state/PlayerdataStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace holdout;
using namespace holdout::test;

namespace {

// Reads four bytes, lowest first. They are gathered in an unsigned value so that the top byte can
// be shifted into the sign bit: FF FF FF FF gives -1.
int32_t i32At(const std::vector<uint8_t>& b, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b.at(at + i)) << (8 * i);
    return static_cast<int32_t>(u);
}

// Takes the length from a single byte, which holds only for texts shorter than 128 bytes; longer
// ones need more prefix bytes. The layout test asserts this for the library name first.
std::string stringAt(const std::vector<uint8_t>& b, size_t at) {
    const size_t n = b.at(at);
    return std::string(b.begin() + static_cast<ptrdiff_t>(at + 1), b.begin() + static_cast<ptrdiff_t>(at + 1 + n));
}

} // namespace

TEST(SaveStreamLayout, WrittenFileHasTheFixedOffsets) {
    playerdata r;
    fillRecord(r, 5);
    const std::vector<uint8_t> b = PlayerdataStream::write(r);
    const size_t L = PlayerdataStream::libraryName.size();
    ASSERT_LT(L, 128u);
    // 23 bytes come before the library name's text ends the count of fixed parts there, 575
    // describe the class, 111 hold the values and 1 ends the message: 710. The 111 are 24
    // four-byte values and 15 one-byte flags.
    ASSERT_EQ(b.size(), 710 + L);

    // Serialization header.
    EXPECT_EQ(b[0], 0x00);
    EXPECT_EQ(i32At(b, 1), 1);
    EXPECT_EQ(i32At(b, 5), -1);
    EXPECT_EQ(i32At(b, 9), 1);
    EXPECT_EQ(i32At(b, 13), 0);
    // Library record.
    EXPECT_EQ(b[17], 0x0C);
    EXPECT_EQ(i32At(b, 18), 2);
    EXPECT_EQ(b[22], L);
    EXPECT_EQ(stringAt(b, 22), PlayerdataStream::libraryName);

    // Class record, at 23 + L; offsets below are relative to it.
    const size_t c = 23 + L;
    EXPECT_EQ(b[c], 0x05);
    EXPECT_EQ(i32At(b, c + 1), 1);
    EXPECT_EQ(b[c + 5], 0x0A);
    EXPECT_EQ(stringAt(b, c + 5), "playerdata");
    // The count follows 1 byte of record type, 4 of object id, 1 of name length and the 10 letters
    // of the class name, so it lies at 16 and the member names start at 20.
    EXPECT_EQ(i32At(b, c + 16), 39);
    size_t at = c + 20;
    for (const RecordMember& m : kRecordMembers) {
        EXPECT_EQ(stringAt(b, at), m.name);
        at += 1 + m.name.size();
    }
    EXPECT_EQ(at, c + 493) << "the names take 473 bytes";
    // The names end at 20 + 473 = 493. One kind byte for each of the 39 members leads to 532, one
    // type byte each to 571, and the 4-byte library id to 575, where the values begin.
    for (size_t i = 0; i < 39; ++i) {
        EXPECT_EQ(b[c + 493 + i], 0) << "kind of member " << i + 1;
        EXPECT_EQ(b[c + 532 + i], kRecordMembers[i].primitiveType) << "type of member " << i + 1;
    }
    EXPECT_EQ(i32At(b, c + 571), 2);

    // Values in declared order, no record headers.
    at = c + 575;
    for (const RecordMember& m : kRecordMembers) {
        const uint32_t bits = bitsOf(r, m.field);
        if (m.primitiveType == 1) {
            EXPECT_EQ(b[at], bits) << m.name;
            at += 1;
        } else {
            EXPECT_EQ(static_cast<uint32_t>(i32At(b, at)), bits) << m.name;
            at += 4;
        }
    }
    struct Fixed {
        const char* name;
        size_t offset;
    };
    // These offsets are written out because the loop above follows kRecordMembers and would accept
    // a changed member order. A flag moves the next value by one byte and a number by four:
    // dapatsniper at 666, jumlahpelurusniper at 667, maxholdsniper at 671.
    for (const Fixed& f : {Fixed{"hari", 575}, {"health", 627}, {"inputany", 647}, {"dekatloot", 651},
                           {"lagitembak", 661}, {"weaponnow", 662}, {"dapatsniper", 666}, {"jumlahpelurusniper", 667},
                           {"maxholdsniper", 671}, {"mwammonow", 675}, {"mwammocarrynow", 679},
                           {"ambilkuncipln", 683}, {"berhasilpln", 684}, {"lighteffect", 685}}) {
        const auto m = std::find_if(kRecordMembers.begin(), kRecordMembers.end(),
                                    [&](const RecordMember& x) { return x.name == f.name; });
        const uint32_t bits = bitsOf(r, m->field);
        const uint32_t stored = m->primitiveType == 1 ? b[c + f.offset] : static_cast<uint32_t>(i32At(b, c + f.offset));
        EXPECT_EQ(stored, bits) << f.name << " at " << f.offset;
    }
    EXPECT_EQ(b[c + 686], 0x0B);
}

TEST(SaveStreamRoundTrip, EveryValueComesBackBitForBit) {
    playerdata zeros, patternA, patternB;
    fillRecord(patternA, 1);
    fillRecord(patternB, 2);
    for (const playerdata& r : {zeros, patternA, patternB, extremeRecord()}) {
        const auto back = PlayerdataStream::read(PlayerdataStream::write(r));
        ASSERT_TRUE(back);
        EXPECT_EQ(recordDifferences(r, *back), "");
    }
}

TEST(SaveStreamReader, AcceptsEveryFormOfAWholeStream) {
    for (const StreamCase& c : acceptedStreams()) {
        const auto got = PlayerdataStream::read(c.bytes);
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(recordDifferences(*c.expected, *got), "") << c.name;
    }
}

TEST(SaveStreamReader, RefusesDamagedAndForeignStreams) {
    for (const StreamCase& c : refusedStreams()) EXPECT_FALSE(PlayerdataStream::read(c.bytes)) << c.name;
}

// Tries each proper prefix, from no bytes to all but the last, for the game's own writer and for
// the test builder.
TEST(SaveStreamReader, RefusesEveryTruncation) {
    for (const auto& bytes : {PlayerdataStream::write(caseRecord()), streamOf(membersOf(caseRecord()))})
        for (size_t n = 0; n < bytes.size(); ++n)
            ASSERT_FALSE(PlayerdataStream::read(std::span(bytes.data(), n))) << "cut at " << n;
}

TEST(SaveStreamReader, RefusesEverySingleByteDamageOfTheStructure) {
    // Changing any byte of the header, the library id or the class record either changes a
    // member's identity or breaks the stream: never a silently different record.
    const auto good = PlayerdataStream::write(caseRecord());
    // The loop stops where the values begin, because a changed value byte can still form a valid
    // record with another number in it.
    const size_t valuesStart = 23 + PlayerdataStream::libraryName.size() + 575;
    for (size_t at = 0; at < valuesStart; ++at) {
        if (at >= 5 && at < 9) continue;                                          // the header id is not used
        if (at >= 23 && at < 23 + PlayerdataStream::libraryName.size()) continue; // nor the library name
        // Flipping the lowest bit turns a letter or count into a neighbouring one. Flipping the
        // highest makes a one-byte length look continued: 0x0A becomes 0x8A.
        for (const uint8_t delta : {uint8_t{1}, uint8_t{0x80}}) {
            auto bytes = good;
            bytes[at] = static_cast<uint8_t>(bytes[at] ^ delta);
            const auto got = PlayerdataStream::read(bytes);
            if (got) ADD_FAILURE() << "byte " << at << " ^ " << int(delta) << " still read";
        }
    }
}

TEST(SaveStreamReader, RefusesOversizedInput) {
    auto bytes = PlayerdataStream::write(caseRecord());
    bytes.resize(PlayerdataStream::maxSize + 1, 0);
    EXPECT_FALSE(PlayerdataStream::read(bytes));
}

TEST(SaveStreamReader, SurvivesTheCorpus) {
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const auto dir = std::filesystem::path(source) / "tests/state/corpus";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const std::string name = entry.path().filename().string();
        const bool accepted = PlayerdataStream::read(bytes).has_value();
        // The file name carries the expected result: a corpus file starting with "ok-" must be
        // read, and one with another name must be refused.
        EXPECT_EQ(accepted, name.rfind("ok-", 0) == 0) << name;
        ++files;
    }
    // An empty directory would otherwise pass without a single stream having been read.
    EXPECT_GT(files, 0) << dir;
}
