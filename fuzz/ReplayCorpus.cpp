// The normal build's driver of a fuzz target: every file of the folders named on the command line
// goes through the target once. A crash or a sanitizer report fails the run.

#include "FuzzTarget.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    int files = 0;
    for (int k = 1; k < argc; ++k) {
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(argv[k], missing)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++files;
        }
        if (missing) {
            std::fprintf(stderr, "no corpus folder %s\n", argv[k]);
            return 1;
        }
    }
    std::printf("%d inputs replayed\n", files);
    return files > 0 ? 0 : 1;
}
