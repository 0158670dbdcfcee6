// vorn17-cipher: enciphers and deciphers the maker's SDK documents (local ID document, loading text,
// privacy text, promo-server answers) with the game's string cipher.
//
// The pass phrase comes from a file or an environment variable, never from the command line, where
// every user of the machine can read it in the process list.

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "game/ads/string_cipher.h"
#include "platform/crypto/utf8.h"

namespace {

// Exit codes, also listed in --help.
enum Exit : int {
    kOk = 0,
    kUsage = 2,
    kNoPassPhrase = 3,
    kBadInput = 4,
    kCannotWrite = 5,
    kDoesNotDecipher = 6,
};

constexpr const char* kFooter =
    "Exit codes: 0 done, 2 wrong usage, 3 no pass phrase, 4 input unreadable (or not UTF-8 text to\n"
    "encrypt), 5 output not written, 6 input does not decipher with this pass phrase.\n"
    "The pass phrase is read from --pass-file (its first line) or --pass-env; it is never accepted\n"
    "as an argument. Encrypted output is one line of Base64 ending in a newline.";

struct Options {
    std::string input = "-";
    std::string output = "-";
    std::string passFile;
    std::string passEnv;
};

void fail(const std::string& message) { std::cerr << "vorn17-cipher: " << message << '\n'; }

std::string describe(const std::string& path) { return path == "-" ? "standard input" : "'" + path + "'"; }

std::optional<std::string> readAll(const std::string& path) {
    if (path == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        if (std::cin.bad()) return std::nullopt;
        return all.str();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return all;
}

std::optional<std::string> passPhrase(const Options& options) {
    std::string phrase;
    if (!options.passFile.empty()) {
        const auto file = readAll(options.passFile);
        if (!file) {
            fail("cannot read the pass phrase file '" + options.passFile + "': " + std::strerror(errno));
            return std::nullopt;
        }
        phrase = file->substr(0, file->find_first_of("\r\n"));
    } else {
        const char* value = std::getenv(options.passEnv.c_str());
        if (value == nullptr) {
            fail("the environment variable " + options.passEnv + " is not set");
            return std::nullopt;
        }
        phrase = value;
    }
    if (phrase.empty()) {
        fail("the pass phrase is empty");
        return std::nullopt;
    }
    return phrase;
}

// Writes the whole text or nothing: a file that already exists is replaced only once the new
// content is safely on disk, so a failed run never leaves a half-written document behind.
bool writeAll(const std::string& path, const std::string& text) {
    if (path == "-") {
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        unlink(temp.c_str());
        errno = error;
    }
    return ok;
}

int run(bool encrypt, const Options& options) {
    const auto phrase = passPhrase(options);
    if (!phrase) return kNoPassPhrase;

    const auto input = readAll(options.input);
    if (!input) {
        fail("cannot read " + describe(options.input) + ": " + std::strerror(errno));
        return kBadInput;
    }

    std::string result;
    if (encrypt) {
        // The game deciphers only UTF-8; refusing here beats shipping a file that reads back empty.
        if (!plat::isValidUtf8(*input)) {
            fail(describe(options.input) + " is not UTF-8 text");
            return kBadInput;
        }
        result = EncryptStringSample::StringCipher::Encrypt(*input, *phrase) + "\n";
    } else {
        auto plain = EncryptStringSample::StringCipher::tryDecrypt(*input, *phrase);
        if (!plain) {
            fail(describe(options.input) + " does not decipher: not a cipher text, damaged, or another pass phrase");
            return kDoesNotDecipher;
        }
        result = std::move(*plain);
    }

    if (!writeAll(options.output, result)) {
        fail("cannot write " + (options.output == "-" ? std::string("standard output") : "'" + options.output + "'") +
             ": " + std::strerror(errno));
        return kCannotWrite;
    }
    return kOk;
}

CLI::App* addCommand(CLI::App& app, const char* name, const char* description, Options& options) {
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("-i,--in", options.input, "file to read; '-' or absent for standard input");
    command->add_option("-o,--out", options.output,
                        "file to write (replaced whole, only on success); '-' or absent for standard output");
    auto* source = command->add_option_group("pass phrase", "where the pass phrase comes from (exactly one)");
    source->add_option("--pass-file", options.passFile, "file whose first line is the pass phrase");
    source->add_option("--pass-env", options.passEnv, "environment variable holding the pass phrase");
    source->require_option(1);
    command->footer(kFooter);
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Enciphers and deciphers the maker's SDK documents with the game's string cipher."};
    app.footer(kFooter);
    app.require_subcommand(1);
    Options options;
    CLI::App* encrypt = addCommand(app, "encrypt", "encipher a UTF-8 text", options);
    addCommand(app, "decrypt", "decipher a cipher text", options);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ExtrasError&) {
        // CLI11 would echo the stray arguments, and a stray argument may well be a pass phrase.
        fail("unexpected arguments (not shown); see --help");
        return kUsage;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kUsage;
    }
    return run(encrypt->parsed(), options);
}
