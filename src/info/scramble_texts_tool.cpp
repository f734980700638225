// Build tool: reads the program texts in their readable form and writes the
// C++ source that stores them scrambled.
//
// Input lines:   Role = "text"   (C escapes \" \\ \r \n \t inside the quotes)
// Blank lines and lines starting with # are skipped.
#include "info/text_scrambling.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool ParseQuoted(const std::string& s, std::size_t at, std::string& out) {
    if (at >= s.size() || s[at] != '"') {
        return false;
    }
    for (std::size_t i = at + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            return s.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == s.size()) {
            return false;
        }
        switch (s[i]) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return false;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: scramble_texts INPUT OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream out;
    out << "// Generated from " << argv[1] << " by scramble_texts. Do not edit.\n"
        << "#include \"info/program_texts.h\"\n\nnamespace zw::info {\n\nnamespace {\n";
    std::ostringstream table;
    std::string line;
    int lineNumber = 0;
    int count = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        const std::size_t equals = line.find('=');
        std::string text;
        if (equals == std::string::npos ||
            !ParseQuoted(line, line.find_first_not_of(" \t", equals + 1), text)) {
            std::cerr << argv[1] << ":" << lineNumber << ": expected Role = \"text\"\n";
            return 1;
        }
        std::string role = line.substr(first, equals - first);
        role.erase(role.find_last_not_of(" \t") + 1);
        const std::uint32_t key = zw::info::KeyFor(role, text);
        const auto bytes = zw::info::Scramble(text, key);
        out << "const unsigned char T" << count << "[] = {";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            out << (i % 16 == 0 ? "\n    " : " ") << int(bytes[i]) << ",";
        }
        out << "\n};\n";
        table << "    {\"" << role << "\", " << key << "u, T" << count << ", sizeof T" << count
              << "},\n";
        ++count;
    }
    out << "\nconst ScrambledText Texts[] = {\n"
        << table.str() << "};\n\n} // namespace\n\n"
        << "std::span<const ScrambledText> StoredProgramTexts() { return Texts; }\n\n"
        << "} // namespace zw::info\n";
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
