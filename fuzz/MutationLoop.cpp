// Runs a fuzz target without a fuzzing toolchain: every seed as it is, then
// a fixed series of mutations of the seeds (changed, inserted, removed and
// repeated bytes, numbers at their edges, cut-off files, pieces of other
// seeds), the same series on every machine.
//
//     vorqel-fuzz-loop-TARGET [-runs=N] [-seed=S] CORPUS_FOLDER_OR_FILE...
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The input being run, written to "loop-failure-input" in the working
// folder when the target aborts (a broken promise or a sanitizer report).
const std::string* gCurrent = nullptr;

void SaveCurrentInput(int sig)
{
    if (gCurrent) {
        const int fd = open("loop-failure-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            (void)!write(fd, gCurrent->data(), gCurrent->size());
            close(fd);
        }
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void Run(const std::string& input)
{
    gCurrent = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    gCurrent = nullptr;
}

class Generator { // xorshift64*
public:
    explicit Generator(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    size_t Below(size_t n) { return n ? size_t(Next() % n) : 0; }

private:
    uint64_t state_;
};

const char* const kTokens[] = {"\t", "\n", "\r\n", "\"", "\"\"", "{", "}", "[", "]", ",", ":", "-1", "0",
                               "65535", "4294967295", "1e308", "NaN", "null", "true", "<", ">", "</", "/>",
                               "\xff\xff", "\x00\x00", "\xc3\x28", "end 0\n", "t 1 1 ", "n 1 1 "};

void Mutate(std::string& b, const std::vector<std::string>& seeds, Generator& g)
{
    const size_t steps = 1 + g.Below(4);
    for (size_t s = 0; s < steps; ++s) {
        const size_t at = g.Below(b.size() + 1);
        switch (g.Below(9)) {
        case 0: // flip a bit
            if (!b.empty())
                b[g.Below(b.size())] ^= char(1u << g.Below(8));
            break;
        case 1: // any byte
            if (!b.empty())
                b[g.Below(b.size())] = char(g.Below(256));
            break;
        case 2: { // a 16- or 32-bit number at an edge
            static const uint32_t edges[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
            const uint32_t v = edges[g.Below(sizeof edges / sizeof edges[0])];
            const size_t width = g.Below(2) ? 2 : 4;
            for (size_t k = 0; k < width && at + k < b.size(); ++k)
                b[at + k] = char((v >> (8 * k)) & 0xFF);
            break;
        }
        case 3: { // insert random bytes
            std::string ins;
            for (size_t k = 0, n = 1 + g.Below(16); k < n; ++k)
                ins += char(g.Below(256));
            b.insert(at, ins);
            break;
        }
        case 4: // remove a run
            b.erase(at, 1 + g.Below(32));
            break;
        case 5: { // repeat a run
            if (b.empty())
                break;
            const size_t from = g.Below(b.size());
            const std::string run = b.substr(from, 1 + g.Below(64));
            b.insert(at, run);
            break;
        }
        case 6: { // a token of the formats read
            const char* t = kTokens[g.Below(sizeof kTokens / sizeof kTokens[0])];
            const size_t n = (t[0] == 0 && t[1] == 0) ? 2 : std::strlen(t);
            b.insert(at, t, n);
            break;
        }
        case 7: // cut off
            b.resize(at);
            break;
        case 8: { // a piece of another seed
            const std::string& other = seeds[g.Below(seeds.size())];
            if (other.empty())
                break;
            const size_t from = g.Below(other.size());
            b.insert(at, other.substr(from, 1 + g.Below(256)));
            break;
        }
        }
    }
    if (b.size() > (1u << 20))
        b.resize(1u << 20);
}

void AddSeeds(const QString& path, std::vector<std::string>& seeds)
{
    QStringList files;
    if (QFileInfo(path).isDir()) {
        QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort(); // the same order everywhere
    } else {
        files << path;
    }
    for (const QString& f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            seeds.emplace_back(bytes.constData(), size_t(bytes.size()));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    long runs = 1000;
    uint64_t seed = 1;
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-runs=", 6) == 0)
            runs = std::atol(argv[i] + 6);
        else if (std::strncmp(argv[i], "-seed=", 6) == 0)
            seed = std::strtoull(argv[i] + 6, nullptr, 10);
        else
            AddSeeds(QString::fromLocal8Bit(argv[i]), seeds);
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds: give corpus folders or files\n");
        return 2;
    }
    std::signal(SIGABRT, SaveCurrentInput);
    std::signal(SIGSEGV, SaveCurrentInput);
    for (const std::string& s : seeds)
        Run(s);
    Generator g(seed);
    for (long r = 0; r < runs; ++r) {
        std::string b = seeds[g.Below(seeds.size())];
        Mutate(b, seeds, g);
        Run(b);
    }
    std::printf("%zu seeds and %ld mutations run\n", seeds.size(), runs);
    return 0;
}
