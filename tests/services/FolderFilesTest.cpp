// Files kept inside their configured folder: what a picker accepts and a reader opens.
#include "services/FolderFiles.h"
#include "support/HostilePaths.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Every way out of the folder is refused by the picker and by the reader of a stored
// path alike, and neither creates or touches anything outside.
TEST(FolderFiles, EveryWayOutIsRefused) {
    HostilePaths p;
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    for (const auto& c : p.hostile()) {
        EXPECT_EQ(FolderFiles::insideName(p.folder(), c.chosen), QString()) << c.what;
        EXPECT_EQ(FolderFiles::resolve(p.folder(), c.stored), QString()) << c.what;
        EXPECT_EQ(FolderFiles::resolve(p.folder(), c.chosen), QString()) << c.what;
        dialogs.clear();
        dialogs.answerFile(c.chosen);
        const FolderFiles::Choice got = FolderFiles::choose(p.folder(), {"Título", "*.dot", {"Ruta:", {}}, {}});
        EXPECT_EQ(got.kind, FolderFiles::Choice::Refused) << c.what;
        EXPECT_EQ(got.name, QString()) << c.what;
        EXPECT_EQ(dialogs.texts(), QStringList{FolderFiles::outsideMessage(p.folder())}) << c.what;
    }
    EXPECT_TRUE(p.untouched());
}

// A file inside is kept by its path there, found again by that name or by the absolute
// path older rows hold; a link inside to a file inside is taken as that file.
TEST(FolderFiles, AFileInsideIsKeptByItsNameThere) {
    HostilePaths p;
    ASSERT_TRUE(QFile::link(p.good(), p.folder() + "/sub/alias.dot"));
    const struct { QString given; const char* name; } cases[] = {
        {p.good(), "good.dot"},
        {"good.dot", "good.dot"},
        {" good.dot ", "good.dot"},
        {p.folder() + "/sub/deep.dot", "sub/deep.dot"},
        {"sub\\deep.dot", "sub/deep.dot"},
        {"./sub/deep.dot", "sub/deep.dot"},
        {"sub/alias.dot", "good.dot"},
        {"", ""},
        {"falta.dot", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderFiles::insideName(p.folder(), c.given), c.name) << c.given.toStdString();
        const QString file = FolderFiles::resolve(p.folder(), c.given);
        EXPECT_EQ(file, *c.name ? QFileInfo(p.folder() + "/" + c.name).canonicalFilePath() : QString())
            << c.given.toStdString();
    }
    // No folder configured, or one that does not exist: nothing is inside.
    EXPECT_EQ(FolderFiles::insideName(QString(), p.good()), QString());
    EXPECT_EQ(FolderFiles::resolve(p.root() + "/falta", "good.dot"), QString());

    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    dialogs.answerFile(p.folder() + "/sub/deep.dot");
    const FolderFiles::Choice got = FolderFiles::choose(p.folder(), {"Título", "*.dot", {"Ruta:", "Abrir"}, {}});
    EXPECT_EQ(got.kind, FolderFiles::Choice::Accepted);
    EXPECT_EQ(got.name, "sub/deep.dot");
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests().front().start, p.folder());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(FolderFiles::choose(p.folder(), {}).kind, FolderFiles::Choice::Cancelled);
}

}  // namespace
