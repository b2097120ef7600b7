#include "state/PlayerdataStream.h"

#include <array>
#include <bit>
#include <cstring>
#include <variant>

namespace holdout {
namespace {

// Record types (RecordTypeEnumeration).
constexpr uint8_t kSerializedStreamHeader = 0;
constexpr uint8_t kClassWithMembersAndTypes = 5;
constexpr uint8_t kMessageEnd = 11;
constexpr uint8_t kBinaryLibrary = 12;

// Member kinds (BinaryTypeEnumeration) and primitive types (PrimitiveTypeEnumeration).
constexpr uint8_t kBinaryTypePrimitive = 0;
constexpr uint8_t kBoolean = 1;
constexpr uint8_t kInt32 = 8;
constexpr uint8_t kSingle = 11;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

using Field = std::variant<int32_t playerdata::*, float playerdata::*, bool playerdata::*>;

struct Member {
    std::string_view name;
    Field field;
};

// Declared order: the order of names and values in every stream we write.
#define HOLDOUT_STREAM_MEMBER(type, name, first, kind, gloss) Member{#name, &playerdata::name},
constexpr std::array kMembers{HOLDOUT_SAVE_RECORD(HOLDOUT_STREAM_MEMBER)};
#undef HOLDOUT_STREAM_MEMBER
static_assert(kMembers.size() == 39, "the save file has 39 members");

uint8_t primitiveType(const Field& field) {
    constexpr std::array<uint8_t, 3> byIndex{kInt32, kSingle, kBoolean};
    return byIndex[field.index()];
}

// Size of a value of a fixed-size primitive type; 0 for the variable-size and unused ones
// (Char, Decimal, Null, String), which a member of this record never has.
size_t fixedPrimitiveSize(uint8_t type) {
    switch (type) {
    case 1: case 2: case 10: return 1;        // Boolean, Byte, SByte
    case 7: case 14: return 2;                // Int16, UInt16
    case 8: case 11: case 15: return 4;       // Int32, Single, UInt32
    case 6: case 9: case 12: case 13: case 16: return 8; // Double, Int64, TimeSpan, DateTime, UInt64
    default: return 0;
    }
}

class ByteWriter {
public:
    void u8(uint8_t v) { bytes_.push_back(v); }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    // LengthPrefixedString: UTF-8 byte count in 7-bit groups, low group first.
    void string(std::string_view s) {
        size_t n = s.size();
        do {
            const auto group = static_cast<uint8_t>(n & 0x7F);
            n >>= 7;
            u8(n ? (group | 0x80) : group);
        } while (n);
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// Every read checks the remaining length first and fails instead of reading past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

    bool u8(uint8_t& v) {
        if (remaining() < 1) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool u32(uint32_t& v) {
        if (remaining() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool i32(int32_t& v) {
        uint32_t u = 0;
        if (!u32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool f32(float& v) {
        uint32_t u = 0;
        if (!u32(u)) return false;
        v = std::bit_cast<float>(u);
        return true;
    }
    bool skip(size_t n) {
        if (remaining() < n) return false;
        pos_ += n;
        return true;
    }
    // A length of at most five 7-bit groups (a non-negative Int32), then that many bytes.
    bool string(std::string_view& s) {
        uint32_t length = 0;
        for (int group = 0;; ++group) {
            uint8_t b = 0;
            if (group == 5 || !u8(b)) return false;
            if (group == 4 && b > 0x07) return false;
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
            if (!(b & 0x80)) break;
        }
        if (length > remaining()) return false;
        s = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

struct ClassRecord {
    int32_t objectId = 0;
    std::string_view name;
    std::vector<std::string_view> memberNames;
    std::vector<uint8_t> memberTypes;
    int32_t libraryId = 0;
};

bool readHeader(ByteReader& in, int32_t& rootId) {
    uint8_t type = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    return in.u8(type) && type == kSerializedStreamHeader && in.i32(rootId) && in.i32(headerId) &&
           in.i32(major) && in.i32(minor) && major == 1 && minor == 0;
}

// The body of a BinaryLibrary record (after its type byte).
bool readLibrary(ByteReader& in, std::vector<int32_t>& libraries) {
    int32_t id = 0;
    std::string_view name;
    if (!in.i32(id) || !in.string(name)) return false;
    libraries.push_back(id);
    return true;
}

// The body of a ClassWithMembersAndTypes record whose members are all primitives.
bool readClassRecord(ByteReader& in, ClassRecord& record) {
    int32_t count = 0;
    if (!in.i32(record.objectId) || !in.string(record.name) || !in.i32(count)) return false;
    // Each member takes at least a name length, a kind and a type byte: a count the rest of
    // the stream cannot hold is damage, and is refused before anything is allocated for it.
    if (count < 0 || static_cast<size_t>(count) > in.remaining() / 3) return false;
    record.memberNames.resize(static_cast<size_t>(count));
    for (auto& name : record.memberNames)
        if (!in.string(name)) return false;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t kind = 0;
        if (!in.u8(kind) || kind != kBinaryTypePrimitive) return false;
    }
    record.memberTypes.resize(static_cast<size_t>(count));
    for (auto& type : record.memberTypes)
        if (!in.u8(type)) return false;
    return in.i32(record.libraryId);
}

const Member* findMember(std::string_view name) {
    for (const Member& m : kMembers)
        if (m.name == name) return &m;
    return nullptr;
}

bool readValue(ByteReader& in, const Field& field, playerdata& record) {
    if (const auto* p = std::get_if<int32_t playerdata::*>(&field)) return in.i32(record.**p);
    if (const auto* p = std::get_if<float playerdata::*>(&field)) return in.f32(record.**p);
    uint8_t b = 0;
    if (!in.u8(b)) return false;
    record.*std::get<bool playerdata::*>(field) = b != 0;
    return true;
}

// Values follow the class record in its member order; ours are assigned by name, members
// this record does not have are skipped when their size is known.
bool readValues(ByteReader& in, const ClassRecord& cls, playerdata& record) {
    std::array<bool, kMembers.size()> seen{};
    for (size_t i = 0; i < cls.memberNames.size(); ++i) {
        const Member* m = findMember(cls.memberNames[i]);
        if (!m) {
            const size_t size = fixedPrimitiveSize(cls.memberTypes[i]);
            if (size == 0 || !in.skip(size)) return false;
            continue;
        }
        bool& wasSeen = seen[static_cast<size_t>(m - kMembers.data())];
        if (wasSeen || cls.memberTypes[i] != primitiveType(m->field)) return false;
        if (!readValue(in, m->field, record)) return false;
        wasSeen = true;
    }
    for (const bool s : seen)
        if (!s) return false;
    return true;
}

// Reads library records up to the next record of another type, whose type byte it leaves in
// `next`. False at damage or at the end of the stream.
bool readLibrariesUntil(ByteReader& in, std::vector<int32_t>& libraries, uint8_t& next) {
    while (in.u8(next)) {
        if (next != kBinaryLibrary) return true;
        if (!readLibrary(in, libraries)) return false;
    }
    return false;
}

bool contains(const std::vector<int32_t>& ids, int32_t id) {
    for (const int32_t i : ids)
        if (i == id) return true;
    return false;
}

} // namespace

std::vector<uint8_t> PlayerdataStream::write(const playerdata& record) {
    ByteWriter out;
    out.u8(kSerializedStreamHeader);
    out.i32(kRootId);
    out.i32(-1); // header id
    out.i32(1);  // major version
    out.i32(0);  // minor version

    out.u8(kBinaryLibrary);
    out.i32(kLibraryId);
    out.string(libraryName);

    out.u8(kClassWithMembersAndTypes);
    out.i32(kRootId);
    out.string(className);
    out.i32(static_cast<int32_t>(kMembers.size()));
    for (const Member& m : kMembers) out.string(m.name);
    for (size_t i = 0; i < kMembers.size(); ++i) out.u8(kBinaryTypePrimitive);
    for (const Member& m : kMembers) out.u8(primitiveType(m.field));
    out.i32(kLibraryId);

    for (const Member& m : kMembers) {
        if (const auto* p = std::get_if<int32_t playerdata::*>(&m.field)) out.i32(record.**p);
        else if (const auto* f = std::get_if<float playerdata::*>(&m.field)) out.f32(record.**f);
        else out.u8(record.*std::get<bool playerdata::*>(m.field) ? 1 : 0);
    }

    out.u8(kMessageEnd);
    return out.take();
}

std::optional<playerdata> PlayerdataStream::read(std::span<const uint8_t> bytes) {
    if (bytes.size() > maxSize) return std::nullopt;
    ByteReader in(bytes);
    int32_t rootId = 0;
    if (!readHeader(in, rootId)) return std::nullopt;

    // Library records may come before the class record; nothing else may.
    std::vector<int32_t> libraries;
    uint8_t type = 0;
    if (!readLibrariesUntil(in, libraries, type) || type != kClassWithMembersAndTypes) return std::nullopt;

    ClassRecord cls;
    if (!readClassRecord(in, cls)) return std::nullopt;
    // The root must be this object, of this class, from a library the stream declared.
    if (cls.objectId != rootId || cls.name != className || !contains(libraries, cls.libraryId))
        return std::nullopt;

    playerdata record;
    if (!readValues(in, cls, record)) return std::nullopt;

    // Only library records and the end of the message may follow, and nothing after the end.
    if (!readLibrariesUntil(in, libraries, type) || type != kMessageEnd || !in.atEnd()) return std::nullopt;
    return record;
}

} // namespace holdout
