#include <gtest/gtest.h>

#include "child_process.h"
#include "cipher_fixture.h"
#include "game/ads/string_cipher.h"
#include "support/case_names.h"

namespace {

using EncryptStringSample::StringCipher;
using test::Finished;
using test::runTool;

const std::string& kTool = test::kCipherTool;
const std::string& kPass = test::kCipherPass;
const std::string& kPassVariable = test::kCipherPassVariable;
const std::string& kDocument = test::kCipherDocument;

using CipherTool = test::CipherToolFolder;

TEST_F(CipherTool, EncryptsThenDecryptsAFile) {
    const std::string enciphered = path("doc.enc");
    const std::string deciphered = path("doc.out");
    const Finished encrypt =
        runTool(kTool, {"encrypt", "--in", path("doc.xml"), "--out", enciphered, "--pass-file", passFile()});
    ASSERT_EQ(encrypt.exitCode, 0) << encrypt.err;

    const std::string cipherText = test::readFile(enciphered);
    EXPECT_EQ(cipherText.find('\n'), cipherText.size() - 1) << "one line of Base64 and its newline";
    EXPECT_EQ(StringCipher::Decrypt(cipherText, kPass), kDocument) << "the game reads the file as written";

    // The pass file's line ending is not part of the phrase: the same phrase from the environment works.
    const Finished decrypt =
        runTool(kTool, {"decrypt", "-i", enciphered, "-o", deciphered, "--pass-env", kPassVariable}, {passEnv()});
    ASSERT_EQ(decrypt.exitCode, 0) << decrypt.err;
    EXPECT_EQ(test::readFile(deciphered), kDocument);
    EXPECT_EQ(encrypt.out + decrypt.out, "");
}

TEST_F(CipherTool, WorksFromStandardInputToStandardOutput) {
    const Finished encrypt = runTool(kTool, {"encrypt", "--pass-env", kPassVariable}, {passEnv()}, kDocument);
    ASSERT_EQ(encrypt.exitCode, 0) << encrypt.err;
    const Finished decrypt = runTool(kTool, {"decrypt", "--in", "-", "--pass-file", passFile()}, {}, encrypt.out);
    ASSERT_EQ(decrypt.exitCode, 0) << decrypt.err;
    EXPECT_EQ(decrypt.out, kDocument);
}

TEST_F(CipherTool, AFailedRunLeavesTheOutputFileAsItWas) {
    const std::string output = path("kept.xml");
    test::writeFile(output, "previous content");
    test::writeFile(path("other.enc"), StringCipher::Encrypt(kDocument, "another phrase"));
    const Finished run = runTool(kTool, {"decrypt", "-i", path("other.enc"), "-o", output, "--pass-file", passFile()});
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_EQ(test::readFile(output), "previous content");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.path())) ++files;
    EXPECT_EQ(files, 4u) << "no temporary file left behind";
}

TEST_F(CipherTool, HelpListsTheCommandsAndExitCodes) {
    const Finished help = runTool(kTool, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* text : {"encrypt", "decrypt", "Exit codes", "--pass-file"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
    const Finished commandHelp = runTool(kTool, {"decrypt", "--help"});
    EXPECT_EQ(commandHelp.exitCode, 0);
    EXPECT_NE(commandHelp.out.find("--pass-env"), std::string::npos);
}

struct Refusal {
    const char* name;
    std::vector<std::string> args;  // "{dir}" stands for the test's folder
    std::string input;
    int exitCode;
    const char* message;
};

class CipherToolRefuses : public CipherTool, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CipherToolRefuses, WithAClearMessageAndExitCode) {
    test::writeFile(path("empty.txt"), "\n");
    test::writeFile(path("other.enc"), StringCipher::Encrypt(kDocument, "another phrase"));
    std::vector<std::string> args;
    for (std::string arg : GetParam().args) {
        if (const auto at = arg.find("{dir}"); at != std::string::npos) arg.replace(at, 5, folder_.path().string());
        args.push_back(arg);
    }
    const Finished run = runTool(kTool, args, {passEnv()}, GetParam().input);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ((run.out + run.err).find(kPass), std::string::npos) << "the pass phrase is never shown";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CipherToolRefuses,
    ::testing::Values(
        Refusal{"NoPassPhraseSource", {"encrypt"}, kDocument, 2, "--pass-file"},
        Refusal{"TwoPassPhraseSources",
                {"encrypt", "--pass-file", "{dir}/pass.txt", "--pass-env", "X"},
                kDocument,
                2,
                "--pass-file"},
        Refusal{"PassPhraseAsArgument", {"encrypt", "--pass-env", "X", "--pass", kPass}, kDocument, 2, "unexpected"},
        Refusal{"PassPhraseAsStrayWord", {"decrypt", "--pass-env", "X", kPass}, kDocument, 2, "unexpected"},
        Refusal{"NoCommand", {"--pass-env", "X"}, kDocument, 2, "subcommand"},
        Refusal{"UnsetVariable", {"encrypt", "--pass-env", "VORN17_TEST_NOT_SET"}, kDocument, 3, "not set"},
        Refusal{"EmptyPassFile", {"encrypt", "--pass-file", "{dir}/empty.txt"}, kDocument, 3, "empty"},
        Refusal{"MissingPassFile", {"encrypt", "--pass-file", "{dir}/none.txt"}, kDocument, 3, "none.txt"},
        Refusal{"MissingInput", {"decrypt", "-i", "{dir}/none.enc", "--pass-env", kPassVariable}, "", 4, "none.enc"},
        Refusal{"NotUtf8ToEncrypt", {"encrypt", "--pass-env", kPassVariable}, "caf\xe9", 4, "not UTF-8"},
        Refusal{"OutputFolderMissing",
                {"encrypt", "-o", "{dir}/no/such.enc", "--pass-env", kPassVariable},
                kDocument,
                5,
                "no/such.enc"},
        Refusal{"WrongPassPhrase",
                {"decrypt", "-i", "{dir}/other.enc", "--pass-env", kPassVariable},
                "",
                6,
                "does not decipher"},
        Refusal{"NotACipherText", {"decrypt", "--pass-env", kPassVariable}, kDocument, 6, "does not decipher"}),
    test::caseNames());

}  // namespace
