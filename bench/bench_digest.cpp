// Throughput of the Quelsum exports, with the md5sum program run over the same 16 MiB beside
// them so that both figures come from one run on one machine state.
#include "quelsum.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

constexpr std::size_t kSmall = 1024;
constexpr std::size_t kLarge = 16 * 1024 * 1024;

// Pseudo-random bytes without a zero, since the exports take zero-terminated texts.
std::string sampleText(std::size_t size) {
    std::string text(size, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : text) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x % 255 + 1);
    }
    return text;
}

const std::string& largeText() {
    static const std::string text = sampleText(kLarge);
    return text;
}

// The large text as a file in the temporary folder, removed when the program ends.
class TextFile {
public:
    TextFile() {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/quelsum-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            return;
        const std::string& text = largeText();
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(fd, text.data() + written, text.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        close(fd);
        if (written == text.size())
            m_path = pattern;
        else
            unlink(pattern.c_str());
    }
    ~TextFile() {
        if (!m_path.empty())
            unlink(m_path.c_str());
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Runs md5sum over the file and returns its digest in upper case; empty on any failure.
std::string runMd5sum(const std::string& path) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char program[] = "md5sum";
    std::string file = path;
    char* argv[] = {program, file.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || output.size() < 32)
        return {};
    output.resize(32);
    for (char& c : output)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return output;
}

void BM_MD5(benchmark::State& state) {
    const std::string text =
        state.range(0) == static_cast<std::int64_t>(kLarge) ? largeText() : sampleText(kSmall);
    for (auto _ : state)
        benchmark::DoNotOptimize(MD5(text.c_str()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MD5)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

void BM_Quelsum(benchmark::State& state) {
    const std::string text = sampleText(kSmall);
    for (auto _ : state)
        benchmark::DoNotOptimize(Quelsum(text.c_str()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSmall);
}
BENCHMARK(BM_Quelsum)->Unit(benchmark::kMicrosecond);

// The whole md5sum process over the file: start, read from the page cache, digest, print.
void BM_md5sum_program(benchmark::State& state) {
    static const TextFile file;
    if (file.path().empty()) {
        state.SkipWithError("cannot write the text file");
        return;
    }
    const std::string ours = MD5(largeText().c_str());
    if (runMd5sum(file.path()) != ours) {
        state.SkipWithError("md5sum missing or disagreeing with MD5");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(runMd5sum(file.path()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLarge);
}
BENCHMARK(BM_md5sum_program)->Arg(kLarge)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
