#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace test {

inline const std::string kCipherTool = VORN17_CIPHER_TOOL;
inline const std::string kCipherPass = "Tool0Phrase1234x";
inline const std::string kCipherPassVariable = "VORN17_TEST_CIPHER_PASS";
inline const std::string kCipherDocument =
    "<Root>\n  <IDs NativePopupCount=\"0\" DN=\"Maker \xe2\x80\x94 Studio\" "
    "UR=\"http://127.0.0.1:8080/g.xml\" "
    "AUR=\"http://127.0.0.1:8080/a.xml\"/>\n</Root>\n";

/// A folder with the pass phrase in pass.txt and a document in doc.xml, for runs of the cipher tool.
class CipherToolFolder : public ::testing::Test {
protected:
    CipherToolFolder() {
        writeFile(passFile(), kCipherPass + "\r\n");  // a pass file written on any system
        writeFile(path("doc.xml"), kCipherDocument);
    }
    std::string passFile() const { return path("pass.txt"); }
    std::string passEnv() const { return kCipherPassVariable + "=" + kCipherPass; }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    TempDir folder_;
};

}  // namespace test
