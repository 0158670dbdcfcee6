// What `vorn17-cipher` does with an input or pass file it cannot read: the exit code its help promises
// and one line saying why, never an abort; and a pipe the user names is read like a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "cipher_fixture.h"
#include "game/ads/string_cipher.h"
#include "support/case_names.h"
#include "support/hostile_files.h"

namespace {

using EncryptStringSample::StringCipher;
using test::HostileFile;

enum class Source { Input, PassFile };

struct UnreadableCase {
    HostileFile kind;
    Source source;
    int exitCode;
    const char* message;
};

std::string caseName(const UnreadableCase& c) {
    return test::hostileFileName(c.kind) + (c.source == Source::Input ? "Input" : "PassFile");
}

class CipherToolUnreadable : public test::CipherToolFolder, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(CipherToolUnreadable, ExitsWithTheCodeItsHelpPromises) {
    const UnreadableCase& c = GetParam();
    const std::string hostile = path("hostile");
    test::makeHostileFile(hostile, c.kind);
    test::writeFile(path("doc.enc"), StringCipher::Encrypt(test::kCipherDocument, test::kCipherPass));
    const bool input = c.source == Source::Input;
    const test::Finished run =
        test::runTool(test::kCipherTool, {"decrypt", "-i", input ? hostile : path("doc.enc"), "-o", path("out.xml"),
                                          "--pass-file", input ? passFile() : hostile});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_FALSE(std::filesystem::exists(path("out.xml")));
}

// A pipe nobody writes to reads as empty, at once: an empty pass phrase, a text that does not decipher.
INSTANTIATE_TEST_SUITE_P(
    Files, CipherToolUnreadable,
    ::testing::Values(UnreadableCase{HostileFile::Folder, Source::Input, 4, "it is a folder"},
                      UnreadableCase{HostileFile::ReadFails, Source::Input, 4, "Input/output error"},
                      UnreadableCase{HostileFile::Missing, Source::Input, 4, "No such file"},
                      UnreadableCase{HostileFile::Fifo, Source::Input, 6, "does not decipher"},
                      UnreadableCase{HostileFile::Folder, Source::PassFile, 3, "it is a folder"},
                      UnreadableCase{HostileFile::ReadFails, Source::PassFile, 3, "Input/output error"},
                      UnreadableCase{HostileFile::Missing, Source::PassFile, 3, "No such file"},
                      UnreadableCase{HostileFile::Fifo, Source::PassFile, 3, "the pass phrase is empty"}),
    test::caseNames(caseName));

using CipherToolPipes = test::CipherToolFolder;

// `-i <(...)` and `--pass-file <(...)`, as a shell hands them over: pipes, named by /dev/fd.
TEST_F(CipherToolPipes, AreReadAsFilesAre) {
    const test::Finished run =
        test::runTool("/bin/bash", {"-c", "\"$0\" encrypt -i <(cat \"$1\") --pass-file <(cat \"$2\")",
                                    test::kCipherTool, path("doc.xml"), passFile()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(StringCipher::Decrypt(run.out, test::kCipherPass), test::kCipherDocument);
}

}  // namespace
