#pragma once
// A free-form MS-NRBF stream writer for tests: streams in orders, names and forms the game's
// own writer never produces, and damaged ones.
#include "Fields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace holdout::test {

struct NrbfMember {
    std::string name;
    uint8_t primitiveType = 8;
    std::vector<uint8_t> value; // the raw bytes that follow the class record for it
    uint8_t kind = 0;           // BinaryTypeEnumeration; 0 Primitive
};

class NrbfBuilder {
public:
    NrbfBuilder& header(int32_t rootId = 1, int32_t major = 1, int32_t minor = 0);
    NrbfBuilder& library(int32_t id, std::string_view name);
    // A ClassWithMembersAndTypes record followed by its members' values.
    NrbfBuilder& object(int32_t objectId, std::string_view className, const std::vector<NrbfMember>& members,
                        int32_t libraryId);
    NrbfBuilder& end();
    NrbfBuilder& byte(uint8_t b);
    NrbfBuilder& i32(int32_t v);
    NrbfBuilder& string(std::string_view s);
    // A length prefix without the string, for damage.
    NrbfBuilder& lengthPrefix(uint64_t n);

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// The members of `r` in declared order, as the class record lists them.
std::vector<NrbfMember> membersOf(const playerdata& r);

// A whole stream of one playerdata with these members, as BinaryFormatter writes one.
std::vector<uint8_t> streamOf(const std::vector<NrbfMember>& members, std::string_view library = "Peer",
                              std::string_view className = "playerdata");

} // namespace holdout::test
