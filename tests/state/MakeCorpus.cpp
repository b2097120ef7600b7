// Writes every shared stream case as one file into the given directory: "ok-*" files are
// streams the reader must accept, "bad-*" files streams it must refuse. After changing the
// cases: build/tests/state/state_make_corpus tests/state/corpus
#include "StreamCases.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    auto cases = holdout::test::acceptedStreams();
    for (auto& c : holdout::test::refusedStreams()) cases.push_back(std::move(c));
    for (const auto& c : cases) {
        std::ofstream out(dir / c.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (dir / c.name).c_str());
            return 1;
        }
    }
    return 0;
}
