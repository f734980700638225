// Build tool: writes the digest of a built program file into the file, or
// with --check tells whether the file still matches its digest.
#include "info/program_file_check.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fputs("usage: stamp_program [--check] PROGRAM_FILE\n", stderr);
        return 2;
    }
    const char* path = argv[argc - 1];
    if (check) {
        if (!zw::info::ProgramFileIntact(QString::fromLocal8Bit(path))) {
            std::fprintf(stderr, "%s: does not match its digest\n", path);
            return 1;
        }
        return 0;
    }
    QString error;
    if (!zw::info::StampProgramFile(QString::fromLocal8Bit(path), &error)) {
        std::fprintf(stderr, "%s: %s\n", path, error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
