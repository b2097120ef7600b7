// Retired names stay retired: none of the names in retired-names.txt appears in the sources, the
// tests, the data files or the benchmarks.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Searches the text files of four source folders for names from a list and reports each file and
// name that match. The list is loaded first and must hold more than ten names; then each file is
// read whole and tried against every name. Names made only of letters, digits and underscores must
// match as whole words, others match anywhere. The matcher has its own test on invented names.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isIdentifier(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!isWordChar(c)) return false;
    return true;
}

// Where `name` occurs in `text`: as a whole word for identifiers, anywhere otherwise.
bool occurs(const std::string& text, const std::string& name) {
    const bool word = isIdentifier(name);
    // A hit inside a longer word does not end the search: in "OldMasks OldMask" the hit at 0 is
    // followed by 's', so the search resumes at 1 and accepts the one at 9.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        if (!word) return true;
        const bool openLeft = at == 0 || !isWordChar(text[at - 1]);
        const size_t end = at + name.size();
        const bool openRight = end >= text.size() || !isWordChar(text[end]);
        if (openLeft && openRight) return true;
    }
    return false;
}

// Takes one name per line, spaces included, skipping empty lines and those starting with '#'.
std::vector<std::string> retiredNames(const fs::path& list) {
    std::ifstream in(list);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.push_back(line);
    return names;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool isText(const fs::path& p) {
    const std::string ext = p.extension().string();
    for (const char* e : {".h", ".cpp", ".txt", ".json", ".md", ".cs", ".sh", ".cmake", ".in", ".xml", ".desktop"})
        if (ext == e) return true;
    return false;
}

TEST(RetiredNames, TheMatcherTellsWordsFromParts) {
    // Made-up names, so this file carries none of the real list.
    EXPECT_TRUE(occurs("a OldMask b", "OldMask"));
    EXPECT_FALSE(occurs("OldMasks", "OldMask"));
    EXPECT_FALSE(occurs("myoldFlag", "oldFlag"));
    // The parentheses make this name no identifier, so the letter before it does not matter.
    EXPECT_TRUE(occurs("\"ammo(Old)\"", "(Old)"));
    EXPECT_TRUE(occurs("x.oldQuery(", "oldQuery"));
}

TEST(RetiredNames, NoneAppearsInTheTree) {
    const char* root = std::getenv("HOLDOUT_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "HOLDOUT_SOURCE_DIR names the source tree";
    const fs::path list = fs::path(root) / "tests/layering/retired-names.txt";
    const std::vector<std::string> names = retiredNames(list);
    // An unreadable list would give no names, and the search would then pass without testing
    // anything.
    ASSERT_GT(names.size(), 10u) << "the list was read";
    std::vector<std::string> found;
    for (const char* area : {"src", "tests", "assets", "bench"}) {
        // Each of the four folders must exist, since the iterator throws on a missing one.
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / area)) {
            if (!entry.is_regular_file() || !isText(entry.path())) continue;
            // The list lies under tests and contains every name, so it would always report itself.
            if (fs::equivalent(entry.path(), list)) continue;
            const std::string text = readAll(entry.path());
            for (const std::string& name : names)
                if (occurs(text, name)) found.push_back(fs::relative(entry.path(), root).string() + ": " + name);
        }
    }
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

} // namespace
