// Where `vorn17-cipher -o` writes, by what is there: a file is replaced whole keeping its mode, a link
// is written through, and a device or a pipe is written as it stands, never replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "child_process.h"
#include "cipher_fixture.h"
#include "game/ads/string_cipher.h"
#include "support/case_names.h"

namespace {

namespace fs = std::filesystem;
using EncryptStringSample::StringCipher;

mode_t umaskNow() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

mode_t modeOf(const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// What the name itself is (a link is not followed); -1 when nothing is there.
int kindOf(const fs::path& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & S_IFMT) : -1;
}

// Files the tool's temporary name pattern (NAME.XXXXXX) would leave beside `file`.
int leftoversBeside(const fs::path& file) {
    int found = 0;
    const std::string prefix = file.filename().string() + ".";
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(prefix)) ++found;
    return found;
}

// The reading end of a FIFO, opened before the tool starts so that the tool's open for writing goes
// through at once; what it writes waits in the pipe's buffer, far larger than a document, for the test.
class FifoReader {
public:
    explicit FifoReader(const fs::path& fifo) : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~FifoReader() {
        if (fd_ >= 0) ::close(fd_);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    std::string takeAll() const {
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
        return text;
    }

private:
    int fd_;
};

enum class Target {
    NewFile,
    ExistingFile,  // mode `existingMode`
    Link,          // a link to an existing file of mode `existingMode`
    DanglingLink,  // a link to a name with nothing there yet
    Folder,
    FullDevice,        // /dev/full: every write fails for want of room
    Fifo,              // read by the test as the tool writes
    StandardOutByName  // /dev/stdout, the kernel's link to the tool's own standard output
};

struct OutputCase {
    const char* name;
    Target target;
    bool encrypt;
    int exitCode;
    mode_t existingMode;  // of the file there before, for the targets that have one
    mode_t writtenMode;   // of the file written, for the targets that are files; 0 for the umask's default
    const char* message;  // in the error output of a failed run
};

class CipherToolOutput : public test::CipherToolFolder, public ::testing::WithParamInterface<OutputCase> {
protected:
    // The -o argument, and the file the text lands in when that is a file of the test's folder.
    struct Prepared {
        fs::path out;
        fs::path written;
    };

    Prepared prepare() const {
        const OutputCase& c = GetParam();
        const fs::path file = path("out.txt");
        auto existing = [&] {
            test::writeFile(file, "previous content");
            fs::permissions(file, static_cast<fs::perms>(c.existingMode));
        };
        switch (c.target) {
            case Target::NewFile: return {file, file};
            case Target::ExistingFile: existing(); return {file, file};
            case Target::Link:
                existing();
                fs::create_symlink("out.txt", path("link.txt"));
                return {path("link.txt"), file};
            case Target::DanglingLink: fs::create_symlink("out.txt", path("link.txt")); return {path("link.txt"), file};
            case Target::Folder: fs::create_directory(file); return {file, {}};
            case Target::FullDevice: return {"/dev/full", {}};
            case Target::Fifo: ::mkfifo(file.c_str(), 0600); return {file, {}};
            case Target::StandardOutByName: return {"/dev/stdout", {}};
        }
        return {};
    }

    // The text the run produced, as the game would read it.
    static std::string readable(const std::string& written, bool encrypt) {
        return encrypt ? StringCipher::Decrypt(written, test::kCipherPass) : written;
    }
};

TEST_P(CipherToolOutput, WritesIntoWhatIsThereAndLeavesItWhatItWas) {
    const OutputCase& c = GetParam();
    test::writeFile(path("doc.enc"), StringCipher::Encrypt(test::kCipherDocument, test::kCipherPass));
    const Prepared target = prepare();
    const int kindBefore = kindOf(target.out);

    std::optional<FifoReader> reader;
    if (c.target == Target::Fifo) reader.emplace(target.out);
    const test::Finished run = test::runTool(
        test::kCipherTool, {c.encrypt ? "encrypt" : "decrypt", "-i", path(c.encrypt ? "doc.xml" : "doc.enc"), "-o",
                            target.out.string(), "--pass-file", passFile()});
    const std::string piped = reader ? reader->takeAll() : run.out;

    ASSERT_EQ(run.exitCode, c.exitCode) << run.err;
    if (c.exitCode == 0) {
        const std::string written = target.written.empty() ? piped : test::readFile(target.written);
        EXPECT_EQ(readable(written, c.encrypt), test::kCipherDocument);
        if (!target.written.empty()) {
            const mode_t expected = c.writtenMode != 0 ? c.writtenMode : 0666 & ~umaskNow();
            EXPECT_EQ(modeOf(target.written), expected) << std::oct << modeOf(target.written);
        }
    } else {
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(target.out.string()), std::string::npos) << run.err;
    }
    if (kindBefore != -1) {
        EXPECT_EQ(kindOf(target.out), kindBefore) << "what -o names stays what it was";
    }
    EXPECT_EQ(leftoversBeside(target.out), 0) << "no temporary file left behind";
    if (!target.written.empty()) {
        EXPECT_EQ(leftoversBeside(target.written), 0) << "no temporary file left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CipherToolOutput,
    ::testing::Values(OutputCase{"NewDecipheredFileIsPrivate", Target::NewFile, false, 0, 0, 0600, ""},
                      OutputCase{"NewEncipheredFileTakesTheUmask", Target::NewFile, true, 0, 0, 0, ""},
                      OutputCase{"PrivateFileStaysPrivate", Target::ExistingFile, true, 0, 0600, 0600, ""},
                      OutputCase{"ExistingFileKeepsItsMode", Target::ExistingFile, false, 0, 0640, 0640, ""},
                      OutputCase{"LinkIsWrittenThrough", Target::Link, false, 0, 0640, 0640, ""},
                      OutputCase{"DanglingLinkMakesItsFile", Target::DanglingLink, false, 0, 0, 0600, ""},
                      OutputCase{"FolderIsRefused", Target::Folder, false, 5, 0, 0, "it is a folder"},
                      OutputCase{"FullDeviceFails", Target::FullDevice, false, 5, 0, 0, "No space left"},
                      OutputCase{"FifoIsWrittenInto", Target::Fifo, false, 0, 0, 0, ""},
                      OutputCase{"StandardOutputByName", Target::StandardOutByName, true, 0, 0, 0, ""}),
    test::caseNames());

using CipherToolStandardOutput = test::CipherToolFolder;

// Standard output on a full device: the write fails, and the run says so.
TEST_F(CipherToolStandardOutput, OnAFullDeviceFails) {
    const test::Finished run =
        test::runTool("/bin/bash", {"-c", "exec \"$0\" \"$@\" > /dev/full", test::kCipherTool, "encrypt", "-i",
                                    path("doc.xml"), "--pass-file", passFile()});
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_NE(run.err.find("cannot write standard output: No space left"), std::string::npos) << run.err;
}

}  // namespace
