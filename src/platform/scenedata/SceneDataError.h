#pragma once
// What is wrong with a scene data file: where (the file, the line and column when known, the
// place in the data as a JSON pointer such as /objects/3/size) and what. The message is always one
// line: control characters a key or text of the file brings in are written escaped.
#include <string>

namespace holdout {

struct SceneDataError {
    std::string file;
    std::string path; // JSON pointer of the bad value; "/" is the top; empty when no value is to blame
    int line = 0;     // 1-based; 0 when unknown
    int column = 0;   // 1-based, for syntax errors; 0 when unknown
    std::string what;

    // One line: "file:line:column: path: what", leaving out the parts that are unknown.
    std::string message() const;
};

} // namespace holdout
