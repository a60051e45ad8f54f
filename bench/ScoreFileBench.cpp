// Times what a huge or odd score file costs the game: reading the table at start (everything
// between starting and the name prompt that is not the prompt itself) and one save, each set
// against reading the same file whole in the same run. A file someone's log landed in must not
// freeze the game for longer than it takes to read it a few times.
//
// Usage: score_file_bench FOLDER [MEGABYTES...]   (default 50)
// The files are made in FOLDER, which should be on the disk the player's files are on. With two
// sizes or more, the growth from the first to the last is judged too: it must stay close to the
// growth of the file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Figure.h"
#include "scores/ScoreKeeper.h"

namespace {

using glimmertail::ScoreKeeper;
using glimmertail::bench::Figure;
using glimmertail::bench::Limit;
namespace fs = std::filesystem;

constexpr double MaxOverPlainRead = 3.0;
// From the first size to the last, for ten times the bytes: twelve leaves room for caches that
// stop helping once the file is larger than they are.
constexpr double MaxGrowthPerTenfold = 12.0;

// Joins pieces by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on chains of '+'.
template <typename... Pieces>
std::string Joined(const Pieces&... pieces) {
    std::string text;
    (text.append(pieces), ...);
    return text;
}

void Note(const std::string& text) {
    std::printf("# %s\n", text.c_str());
    std::fflush(stdout);
}

// The table as a file holds it, for the files that have one after their bulk.
std::string Table() {
    std::string text;
    for (int slot = 1; slot <= 11; ++slot) {
        const std::string number = std::to_string(slot);
        text += Joined("[", number, "]\nname=Player ", number, "\nrek=", std::to_string(100 - slot),
                       "\n");
    }
    return text;
}

// The odd files a player's score file has been seen to become.
struct Kind {
    std::string name;
    std::function<std::string(std::size_t bytes)> make;
};

// One line with no line end at all, as a file that lost its line breaks or took a binary dump.
std::string OneLongLine(std::size_t bytes) {
    const std::string words = "candles glow; the bear = hungry 0123456789 ";
    std::string text;
    text.reserve(bytes);
    while (text.size() < bytes) {
        text.append(words, 0, std::min(words.size(), bytes - text.size()));
    }
    return text;
}

// A log appended to the file by mistake, with '[' in the middle of every line; the table after.
std::string LogLines(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 512);
    char line[160];
    for (unsigned n = 0; text.size() < bytes; ++n) {
        const int length = std::snprintf(
            line, sizeof line,
            "2024-06-11 12:%02u:%02u.%03u worker [%u] request [id=%u] took %u ms [ok]\n",
            n / 60 % 60, n % 60, n % 1000, n % 8, n, n % 97);
        text.append(line, static_cast<std::size_t>(length));
    }
    text += Table();
    return text;
}

// Lines of random bytes of every kind, '[', ']', '=', NUL and CR included; the table after.
std::string JunkLines(std::size_t bytes) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> lineLength(0, 200);
    std::string text;
    text.reserve(bytes + 512);
    while (text.size() < bytes) {
        for (int i = lineLength(random); i > 0; --i) {
            const char c = static_cast<char>(byte(random));
            text += c == '\n' ? ' ' : c;
        }
        text += '\n';
    }
    text += Table();
    return text;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot make " + path);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            throw std::runtime_error("cannot write " + path);
        }
        done += static_cast<std::size_t>(written);
    }
    // On the disk before anything is timed, so no write-back of it runs during the timing.
    ::fsync(fd);
    ::close(fd);
}

// The floor: the file read whole into memory, as any program reading it must.
std::size_t PlainRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        throw std::runtime_error("cannot read " + path);
    }
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (count <= 0) {
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    ::close(fd);
    return done;
}

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Timing {
    double read = 0;
    double startup = 0;
    double save = 0;
};

// Medians of a few rounds, each on the file as made, read from the page cache as a game started
// right after another would find it.
Timing TimeKind(const std::string& path, const std::string& bytes, int rounds) {
    std::vector<double> reads;
    std::vector<double> startups;
    std::vector<double> saves;
    for (int round = 0; round < rounds; ++round) {
        WriteFile(path, bytes);
        PlainRead(path);
        reads.push_back(SecondsOf([&] { PlainRead(path); }));
        std::optional<ScoreKeeper> keeper;
        startups.push_back(SecondsOf([&] { keeper.emplace(path); }));
        keeper->SetPlayerName("Anna");
        saves.push_back(SecondsOf([&] { keeper->Save(); }));
    }
    return {Median(reads), Median(startups), Median(saves)};
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [MEGABYTES...]\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes.push_back(50);
    }
    const std::vector<Kind> kinds = {
        {"one_long_line", OneLongLine}, {"log_lines", LogLines}, {"junk_lines", JunkLines}};
    const std::string path = (folder / "tapervine.ini").string();

    std::map<std::string, std::vector<Timing>> timings;
    for (const int megabytes : sizes) {
        const std::size_t bytes = static_cast<std::size_t>(megabytes) * 1000 * 1000;
        const int rounds = megabytes <= 100 ? 5 : 3;
        for (const Kind& kind : kinds) {
            const std::string file = kind.make(bytes);
            const Timing t = TimeKind(path, file, rounds);
            timings[kind.name].push_back(t);
            Note(Joined(kind.name, " ", std::to_string(megabytes), " MB: plain read ",
                        Fixed(t.read * 1e3, 1), " ms, start-up ", Fixed(t.startup * 1e3, 1),
                        " ms, save ", Fixed(t.save * 1e3, 1), " ms (medians of ",
                        std::to_string(rounds), ")"));
            const std::string suffix = Joined("_", kind.name, "_", std::to_string(megabytes), "mb");
            Figure{"score_file_startup_over_read" + suffix, t.startup / t.read, "x", Limit::AtMost,
                   MaxOverPlainRead}
                .Print();
            Figure{"score_file_save_over_read" + suffix, t.save / t.read, "x", Limit::AtMost,
                   MaxOverPlainRead}
                .Print();
        }
    }
    fs::remove(path);

    if (sizes.size() >= 2) {
        const double tenfolds = std::log10(static_cast<double>(sizes.back()) / sizes.front());
        const double limit = std::pow(MaxGrowthPerTenfold, tenfolds);
        const std::string span =
            Joined("_", std::to_string(sizes.front()), "_to_", std::to_string(sizes.back()), "mb");
        for (const Kind& kind : kinds) {
            const Timing& small = timings[kind.name].front();
            const Timing& large = timings[kind.name].back();
            // What the machine itself gives: on one slow to hand out fresh memory, even a plain
            // read grows faster than the file.
            Note(Joined(kind.name, ": a plain read grew ", Fixed(large.read / small.read, 1),
                        " x over the same sizes"));
            Figure{Joined("score_file_startup_growth_", kind.name, span),
                   large.startup / small.startup,
                   "x",
                   Limit::AtMost,
                   limit,
                   1}
                .Print();
            Figure{Joined("score_file_save_growth_", kind.name, span),
                   large.save / small.save,
                   "x",
                   Limit::AtMost,
                   limit,
                   1}
                .Print();
        }
    }
    return 0;
}
