#pragma once
// Fuzz drivers are libFuzzer targets when built with clang's -fsanitize=fuzzer. With any other
// compiler this gives them a main of their own: every file named on the command line is fed
// once, then a bounded number of random mutations of those files (seeded, so a failure can be
// repeated): `fuzz_x [--runs N] [--seed S] FILE|FOLDER...` (a folder: every file in it, the
// corpus folders fuzz/corpus/<target>). Nothing is ever written back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#ifndef FINFEAST_LIBFUZZER
namespace fuzzmain {

inline std::string Mutate(std::string s, std::mt19937& rng) {
    static const char* tokens[] = {
        "{",     "}", "[",  "]",  ",",       ":",    "\"",           "null", "-1",
        "1e309", "0", "\t", "\n", "\\u0000", "\xff", "\xe9\xb1\xbc", "true", "\"\""};
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
        const size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 4) {
        case 0: // drop a run
            if (!s.empty()) s.erase(pos < s.size() ? pos : s.size() - 1, 1 + rng() % 16);
            break;
        case 1: // flip a byte
            if (!s.empty()) s[pos % s.size()] = static_cast<char>(rng());
            break;
        case 2: // insert a token
            s.insert(pos, tokens[rng() % (sizeof tokens / sizeof *tokens)]);
            break;
        default: // duplicate a slice
            if (!s.empty()) {
                const size_t from = rng() % s.size();
                s.insert(pos, s.substr(from, 1 + rng() % 64));
            }
        }
    }
    return s;
}

inline int Main(int argc, char** argv) {
    long runs = 2000;
    unsigned seed = 1;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::filesystem::is_directory(a)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(a))
                if (e.is_regular_file()) files.push_back(e.path());
            std::sort(files.begin(), files.end()); // the same order, so a seed repeats
            for (const auto& f : files) {
                std::ifstream in(f, std::ios::binary);
                std::stringstream ss;
                ss << in.rdbuf();
                inputs.push_back(ss.str());
            }
        } else {
            std::ifstream in(a, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", a.c_str());
                return 2;
            }
            std::stringstream ss;
            ss << in.rdbuf();
            inputs.push_back(ss.str());
        }
    }
    if (inputs.empty()) inputs.push_back("");
    for (const auto& s : inputs)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    std::mt19937 rng(seed);
    for (long r = 0; r < runs; ++r) {
        std::string s = Mutate(inputs[rng() % inputs.size()], rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    std::printf("%ld mutated inputs, no crash\n", runs);
    return 0;
}

} // namespace fuzzmain

int main(int argc, char** argv) {
    return fuzzmain::Main(argc, argv);
}
#endif
