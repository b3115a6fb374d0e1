// Any argument list for belmora-cli (one argument per line of the input) in a program folder
// holding the sample history: the exit status is 0, 1 or 2, a failure always says why on the
// error stream, and nothing throws.
#include "app/StartUp.h"
#include "cli/Cli.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace belmora;
namespace fs = std::filesystem;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "belmora-cli: %s\n", what);
        std::abort();
    }
}

// A clock that always reads the day after the sample's last draw, so every run is the same.
class FixedClock final : public app::Clock {
public:
    std::chrono::year_month_day today() const override { return std::chrono::year{2006} / 7 / 21; }
    double secondsSinceMidnight() const override { return 43210.5; }
    std::chrono::steady_clock::time_point monotonicNow() const override { return {}; }
    void sleepFor(std::chrono::nanoseconds) override {}
};

// A fresh folder with the sample history in it, also the working folder, so that relative names
// (import's results file, what it writes) stay inside it.
class ProgramFolder {
public:
    ProgramFolder()
    {
        std::random_device entropy;
        do {
            path_ = fs::temp_directory_path() / ("belmora-fuzz-cli-" + std::to_string(entropy()));
        } while (!fs::create_directory(path_));
        fs::current_path(path_);
        std::ifstream source(BELMORA_SAMPLE_HISTORY, std::ios::binary);
        sample_.assign(std::istreambuf_iterator<char>(source), {});
        require(!sample_.empty(), "the sample history could not be read");
        reset();
    }

    // Back to the sample alone, as import and add-draw change the folder. The bytes go through a
    // stream, which retries a write cut short by libFuzzer's own alarm signal; copy_file's
    // sendfile does not, and failed once in about 45,000 runs with EINTR.
    void reset() const
    {
        for (const auto& entry : fs::directory_iterator(path_))
            fs::remove_all(entry.path());
        std::ofstream file(path_ / app::historyFileName, std::ios::binary);
        file << sample_;
        require(static_cast<bool>(file.flush()), "the sample history could not be written");
    }
    ~ProgramFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    std::string sample_;
};

// Every file an argument names (the history, a results file to import, where to write) is looked
// up in the program folder, and path separators become '_', so no run reads or writes a file
// outside it (a device or a pipe would only make it wait).
std::string insideFolder(std::string name, const fs::path& folder)
{
    for (char& c : name) {
        if (c == '/' || c == '\\')
            c = '_';
    }
    return (folder / name).string();
}

bool namesAFile(const std::string& option)
{
    return option == "--history" || option == "--output";
}

std::vector<std::string> argumentsFrom(std::string_view bytes, const fs::path& folder)
{
    std::vector<std::string> args;
    if (bytes.empty())
        return args;
    std::size_t start = 0;
    while (start <= bytes.size() && args.size() < 16) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string arg(bytes.substr(start, end - start));
        const auto equals = arg.find('=');
        if (!args.empty() && namesAFile(args.back()))
            arg = insideFolder(std::move(arg), folder);
        else if (arg.starts_with("--") && equals != std::string::npos &&
                 namesAFile(arg.substr(0, equals)))
            arg = arg.substr(0, equals + 1) + insideFolder(arg.substr(equals + 1), folder);
        else if (!arg.starts_with("-"))
            arg = insideFolder(std::move(arg), folder).substr(folder.string().size() + 1);
        args.push_back(std::move(arg));
        start = end + 1;
    }
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ProgramFolder folder;
    static FixedClock clock;
    folder.reset();
    const auto args = argumentsFrom({reinterpret_cast<const char*>(data), size}, folder.path());

    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::runCli(args, out, err, {app::portablePlaces(folder.path()), &clock});
    require(status == 0 || status == 1 || status == 2, "an exit status other than 0, 1 or 2");
    require(status == 0 || !err.str().empty(), "a failure that does not say why");
    return 0;
}
