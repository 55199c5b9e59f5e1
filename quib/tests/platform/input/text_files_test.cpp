// The file-name rules every reader and writer shares: the extension goes by the file's own name.
#include "platform/text_files.h"

#include <gtest/gtest.h>

#include <string>

namespace quib::test {
namespace {

TEST(FileNames, AnExtensionIsAddedOnlyWhenTheFilesOwnNameHasNoDot) {
    struct Case {
        std::string name;
        std::string with_extension;
    };
    const Case cases[] = {
        {"design", "design.qib"},
        {"design.qib", "design.qib"},
        {"notes.txt", "notes.txt"},
        {"v1.0/design", "v1.0/design.qib"},
        {"./design", "./design.qib"},
        {"../old.x/sub/design", "../old.x/sub/design.qib"},
        {"C:\\QUIB.1\\design", "C:\\QUIB.1\\design.qib"},
        {"v1.0/design.bak", "v1.0/design.bak"},
        {".hidden", ".hidden"},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        add_extension_when_none(name, ".qib");
        EXPECT_EQ(name, c.with_extension) << c.name;
    }
}

}  // namespace
}  // namespace quib::test
