// vorn17-cipher: enciphers and deciphers the maker's SDK documents (local ID document, loading text,
// privacy text, promo-server answers) with the game's string cipher.
//
// The pass phrase comes from a file or an environment variable, never from the command line, where
// every user of the machine can read it in the process list.

#include <CLI/CLI.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "engine/base/whole_file.h"
#include "game/ads/string_cipher.h"
#include "platform/crypto/utf8.h"
#include "tools/vorn17-cipher/output_file.h"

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
    "Exit codes: 0 done, 2 wrong usage, 3 no pass phrase (its file unreadable or empty, its variable\n"
    "unset), 4 input unreadable (or not UTF-8 text to encrypt), 5 output not written, 6 input does not\n"
    "decipher with this pass phrase.\n"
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

// Standard input read by its descriptor to its end: a stream would take a read error for the end.
std::optional<std::string> readStandardInput(std::string& error) {
    std::string all;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0) return all;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return std::nullopt;
        }
        all.append(buffer, static_cast<std::size_t>(got));
    }
}

// A named file may be a pipe the user made for the run, as in `-i <(...)`.
std::optional<std::string> readAll(const std::string& path, std::string& error) {
    if (path == "-") return readStandardInput(error);
    return eng::readWholeFile(path, error, {.regularFilesOnly = false});
}

std::optional<std::string> passPhrase(const Options& options) {
    std::string phrase;
    if (!options.passFile.empty()) {
        std::string error;
        const auto file = readAll(options.passFile, error);
        if (!file) {
            fail("cannot read the pass phrase file " + describe(options.passFile) + ": " + error);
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

// What a new output file may be read by: a deciphered document is plain text, for its owner alone; an
// enciphered one is what ships in the game's assets and tells nothing without the pass phrase, so it
// takes the usual umask like any file the maker's build makes.
mode_t newFileMode(bool encrypt) {
    if (!encrypt) return 0600;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int run(bool encrypt, const Options& options) {
    const auto phrase = passPhrase(options);
    if (!phrase) return kNoPassPhrase;

    std::string error;
    const auto input = readAll(options.input, error);
    if (!input) {
        fail("cannot read " + describe(options.input) + ": " + error);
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

    if (const auto why = writeOutput(options.output, result, newFileMode(encrypt))) {
        fail("cannot write " + (options.output == "-" ? std::string("standard output") : "'" + options.output + "'") +
             ": " + *why);
        return kCannotWrite;
    }
    return kOk;
}

CLI::App* addCommand(CLI::App& app, const char* name, const char* description, Options& options) {
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("-i,--in", options.input,
                        "file to read, a pipe too (-i <(...)); '-' or absent for standard input");
    command->add_option("-o,--out", options.output,
                        "file to write: replaced whole, only on success, keeping its mode (a new deciphered file is "
                        "0600); a link is written through, a device or pipe as it stands; '-' or absent for "
                        "standard output");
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
