// Raw read of a 20,000-line text resource, the size of a word list.
// (Splitting and upper-casing the words is measured with the word lists.)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Resources.h"

namespace {

// Owns a temporary resource root: the constructor writes the list and the destructor deletes the
// whole directory, so it has to live as long as the loads that read from it.
struct WordListFile {
    std::filesystem::path dir;
    WordListFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wordveil-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern needs a writable buffer and dir
        // can only be taken from it afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        std::filesystem::create_directories(dir / "Data/en");
        std::ofstream out(dir / "Data/en/all_wordlist_5.txt", std::ios::binary);
        for (int i = 0; i < 20000; ++i) {
            std::string word(5, 'a');
            // Writes i in base 26, lowest digit first, so 27 becomes "bbaaa". Five digits reach
            // well past 20,000, which makes every line different.
            for (int j = 0, n = i; j < 5; ++j, n /= 26) word[j] = static_cast<char>('a' + n % 26);
            out << word << '\n';
        }
    }
    ~WordListFile() { std::filesystem::remove_all(dir); }
};

void BM_LoadText20000Lines(benchmark::State& state) {
    WordListFile file;
    platform::Resources::SetRoot(file.dir);
    for (auto _ : state) {
        // The path leaves out the .txt ending that the file was written with.
        auto result = platform::Resources::LoadText("Data/en/all_wordlist_5");
        if (!result.ok) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.text.data());
    }
    // A line is five letters and a newline, 6 bytes, so one iteration reads 120,000 bytes.
    state.SetBytesProcessed(state.iterations() * 20000 * 6);
}
BENCHMARK(BM_LoadText20000Lines)->Unit(benchmark::kMicrosecond);

void BM_LoadTextAsyncAndPoll(benchmark::State& state) {
    WordListFile file;
    platform::Resources::SetRoot(file.dir);
    for (auto _ : state) {
        auto request = platform::Resources::LoadTextAsync("Data/en/all_wordlist_5");
        platform::Resources::Poll();
        benchmark::DoNotOptimize(request->text.data());
    }
}
BENCHMARK(BM_LoadTextAsyncAndPoll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
