// A stand-in for vorqel-xls-reader in the tests: called as the reader is
// (FILE MAXCOLS MAXROWS), it writes FILE's bytes after the workbook
// signature (its first 8 bytes, which make the program take FILE for a
// binary workbook) to standard output as they are, unless they begin with
// one of these words:
//   #crash   writes the start of a good output, then dies of SIGSEGV
//   #hang    writes the start of a good output, then waits forever
//   #spin    computes forever
//   #flood   writes without end
//   #exit3   writes a complete good output, then exits with status 3
//   #limits  writes a good output whose one text cell holds the limits the
//            process runs under: "as=N cpu=N core=N" (N or "unlimited")
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::string Limit(int resource)
{
    rlimit l{};
    getrlimit(resource, &l);
    return l.rlim_cur == RLIM_INFINITY ? std::string("unlimited") : std::to_string(l.rlim_cur);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f)
        return 1;
    std::string content;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        content.append(buf, n);
    std::fclose(f);
    content.erase(0, 8);
    auto starts = [&](const char* word) { return content.compare(0, std::strlen(word), word) == 0; };
    const char* start = "vorqel-xls 1\nsheets 1\nn 1 1 3ff0000000000000\n";
    if (starts("#crash")) {
        std::fputs(start, stdout);
        std::fflush(stdout);
        std::raise(SIGSEGV);
    } else if (starts("#hang")) {
        std::fputs(start, stdout);
        std::fflush(stdout);
        for (;;)
            pause();
    } else if (starts("#spin")) {
        volatile unsigned long x = 0;
        for (;;)
            x = x + 1;
    } else if (starts("#flood")) {
        std::string block(65536, 'x');
        for (;;)
            std::fwrite(block.data(), 1, block.size(), stdout);
    } else if (starts("#exit3")) {
        std::printf("%send 1\n", start);
        return 3;
    } else if (starts("#limits")) {
        const std::string text =
            "as=" + Limit(RLIMIT_AS) + " cpu=" + Limit(RLIMIT_CPU) + " core=" + Limit(RLIMIT_CORE);
        std::printf("vorqel-xls 1\nsheets 1\nt 1 1 %zu\n%s\nend 1\n", text.size(), text.c_str());
        return 0;
    }
    std::fwrite(content.data(), 1, content.size(), stdout);
    return 0;
}
