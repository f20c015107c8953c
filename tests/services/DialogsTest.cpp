// The default Dialogs answers as if the user had closed every box; the scripted one of
// the tests records and answers, and its installer puts the previous one back.
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

// Covers the replaceable Dialogs service reached through Dialogs::current(). With nothing
// installed, boxes answer Cancel or false and file pickers return an empty path, even when the
// default button is Ok. Once a DialogsInstaller puts a ScriptedDialogs in place, the same calls
// take queued answers and are recorded for inspection, until the installer goes out of scope.
TEST(DialogsService, SilentDefaultCancelsEverything) {
    Dialogs& d = Dialogs::current();
    EXPECT_EQ(d.show({QStringLiteral("¿Seguro?"), QStringLiteral("Mensaje"), Dialogs::Icon::Question, Dialogs::OkCancel,
                      Dialogs::Ok}),
              Dialogs::Cancel);
    EXPECT_FALSE(d.question(QStringLiteral("¿Seguro?"), QStringLiteral("Mensaje")));
    EXPECT_TRUE(d.openFile(QStringLiteral("Abrir"), QString(), QString()).isEmpty());
    EXPECT_TRUE(d.saveFile(QStringLiteral("Guardar"), QStringLiteral("a.xlsx"), QString()).isEmpty());
    EXPECT_TRUE(d.chooseFolder(QStringLiteral("Carpeta"), QString()).isEmpty());
}

TEST(DialogsService, ScriptedAnswersInOrderThenTheDefaultButton) {
    Dialogs* before = &Dialogs::current();
    {
        // Declaration order matters: the installer is destroyed first and restores the previous
        // Dialogs while scripted still exists, so current() is not left pointing at a dead object.
        ScriptedDialogs scripted;
        DialogsInstaller installed(scripted);
        ASSERT_EQ(&Dialogs::current(), &scripted);
        // One button answer is queued for two questions: "uno" takes the No, and "dos" finds the
        // queue empty and falls back to its default button, Yes.
        scripted.answer(Dialogs::No);
        scripted.answerFile(QStringLiteral("/tmp/a.xlsx"));
        EXPECT_FALSE(Dialogs::current().question(QStringLiteral("uno"), QStringLiteral("T"), Dialogs::YesNo, Dialogs::Yes));
        EXPECT_TRUE(Dialogs::current().question(QStringLiteral("dos"), QStringLiteral("T"), Dialogs::YesNo, Dialogs::Yes));
        Dialogs::current().message(QStringLiteral("tres"), QStringLiteral("Aviso"), Dialogs::Icon::Exclamation);
        EXPECT_EQ(Dialogs::current().saveFile(QStringLiteral("Guardar"), QStringLiteral("a.xlsx"), QStringLiteral("*.xlsx")),
                  QStringLiteral("/tmp/a.xlsx"));
        // The save request used up the single queued path, so this picker behaves as cancelled.
        EXPECT_TRUE(Dialogs::current().openFile(QStringLiteral("Abrir"), QString(), QString()).isEmpty());

        EXPECT_EQ(scripted.texts(), QStringList({QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")}));
        EXPECT_EQ(scripted.shown()[0].answer, int(Dialogs::No));
        EXPECT_EQ(scripted.shown()[1].answer, int(Dialogs::Yes));
        EXPECT_EQ(scripted.last().title, QStringLiteral("Aviso"));
        EXPECT_EQ(scripted.last().icon, Dialogs::Icon::Exclamation);
        // The message was shown without naming buttons, so this pins Ok alone as the default set.
        EXPECT_EQ(scripted.last().buttons, int(Dialogs::Ok));
        ASSERT_EQ(scripted.fileRequests().size(), 2u);
        EXPECT_EQ(scripted.fileRequests()[0].kind, ScriptedDialogs::FileRequest::Kind::Save);
        EXPECT_EQ(scripted.fileRequests()[0].start, QStringLiteral("a.xlsx"));
        EXPECT_TRUE(scripted.anyContains(QStringLiteral("dos")));
        EXPECT_EQ(scripted.pendingAnswers(), 0);
    }
    EXPECT_EQ(&Dialogs::current(), before) << "the installer restores the previous Dialogs";
}
